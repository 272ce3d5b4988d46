/*
 * Builds a dialog of two picture buttons. Each button writes its own fancy-text fragment under the
 * "Command11" tag and then confirms. Both write the same key, and Set replaces an existing entry,
 * so only the fragment of the button pressed last is kept.
 */
#include "ui/dialogs/FancyDialog.h"

#include <QPushButton>

#include "core/codetext/Catalogue.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DesignParts.h"
#include "ui/dialogs/PixelLettering.h"
#include "ui/widgets/Twips.h"

namespace hexmonger {

namespace {
// These are system colour values: DesignColor maps both 0x80000008 and 0x80000007 to the palette's
// WindowText role, while 0 gives plain black.
constexpr std::uint32_t kWindowText = 0x80000008;
constexpr std::uint32_t kBlack = 0x00000000;
constexpr std::uint32_t kWindowFrame = 0x80000007;
}  // namespace

FancyDialog::FancyDialog(CodeTags& tags, QWidget* parent) : DesignDialog(parent), m_tags(tags) {
    SetUpWindow(*this, "Fancy", QStringLiteral("Fancy Text"), Border::Sizable, 4185, 1905,
                DesignColor(kWindowText));
    QPushButton* smaaash = AddPictureButton(this, "Command1", QStringLiteral("SMAAAASH!!"),
                                            SmaaashPicture(), TwipsRect(600, 120, 2895, 735));
    SetControlBackground(*smaaash, DesignColor(kBlack));
    QPushButton* youWon = AddPictureButton(this, "Command2", QStringLiteral("YOU WON !"),
                                           YouWonPicture(), TwipsRect(600, 960, 2895, 735));
    SetControlBackground(*youWon, DesignColor(kWindowFrame));
    connect(smaaash, &QPushButton::clicked, this, &FancyDialog::Command1_Click);
    connect(youWon, &QPushButton::clicked, this, &FancyDialog::Command2_Click);
}

void FancyDialog::Command1_Click() {
    // The tag is written before Confirm so that it is already in the store when the dialog
    // confirms.
    m_tags.Set("Command11", FancyTextFragment(FancyGraphic::Smaaash));
    Confirm();
}

void FancyDialog::Command2_Click() {
    m_tags.Set("Command11", FancyTextFragment(FancyGraphic::YouWon));
    Confirm();
}

}  // namespace hexmonger
