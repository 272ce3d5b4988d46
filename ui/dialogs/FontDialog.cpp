/*
 * Builds a small window with two side-by-side buttons; each writes one font fragment into the
 * shared Command10 entry and hides the dialog.
 */
#include "ui/dialogs/FontDialog.h"

#include <QPushButton>

#include "core/codetext/Catalogue.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DesignParts.h"
#include "ui/widgets/Twips.h"

namespace hexmonger {

namespace {
constexpr std::uint32_t kRed = 0x000000FF;
}

FontDialog::FontDialog(CodeTags& tags, QWidget* parent) : DesignDialog(parent), m_tags(tags) {
    // The window is 3015 by 960 twips: two 1335-twip buttons at x 120 and x 1560 leave 120 twips
    // at each side.
    SetUpWindow(*this, "FontF", QStringLiteral("Change Font"), Border::Sizable, 3015, 960,
                DesignColor(kRed));
    QPushButton* regular =
        AddButton(this, "Command1", QStringLiteral("Regular Font"), TwipsRect(120, 240, 1335, 495));
    QPushButton* saturn = AddButton(this, "Command2", QStringLiteral("Mr. Saturn Font"),
                                    TwipsRect(1560, 240, 1335, 495));
    connect(regular, &QPushButton::clicked, this, &FontDialog::Command1_Click);
    connect(saturn, &QPushButton::clicked, this, &FontDialog::Command2_Click);
}

void FontDialog::Command1_Click() {
    // Each button overwrites Command10, so only the last choice is kept.
    m_tags.Set("Command10", FontFragment(TextFont::Regular));
    Confirm();
}

void FontDialog::Command2_Click() {
    m_tags.Set("Command10", FontFragment(TextFont::MrSaturn));
    Confirm();
}

}  // namespace hexmonger
