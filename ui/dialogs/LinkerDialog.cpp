/*
 * Builds a window with one address box, filled with "000000", and a button that turns the box's
 * text into the link entry Command43. Openers call ResetAddress before showing, so an address
 * typed earlier does not carry over.
 */
#include "ui/dialogs/LinkerDialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "core/codetext/Catalogue.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DesignParts.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/Twips.h"

namespace hexmonger {

namespace {

constexpr int kAddressDigits = 6;
// The constructor and ResetAddress share this text, so the first showing and every reset start
// from the same address.
const QString kStartAddress = QStringLiteral("000000");
constexpr DesignFont kSignFont{"DejaVu Sans", 11.25, true, false};  // for Tahoma bold

}  // namespace

LinkerDialog::LinkerDialog(CodeTags& tags, QWidget* parent) : DesignDialog(parent), m_tags(tags) {
    // The background follows the window colour of the application palette instead of a fixed
    // design colour.
    SetUpWindow(*this, "Linker", QStringLiteral("Goto Link"), Border::Sizable, 1950, 3120,
                QApplication::palette().color(QPalette::Window));

    QLabel* sign = AddLabel(this, "Label1", QStringLiteral("$"), TwipsRect(240, 120, 255, 375),
                            Qt::AlignHCenter | Qt::AlignTop);
    SetLabelFont(*sign, kSignFont);
    QLabel* instruction = AddLabel(
        this, "Label2",
        QStringLiteral("Sandwichpants! Just enter the address you want to jump to, and I "
                       "shall harness the power of Joe the Talking Toilet to Earthboundify "
                       "it. Now, think about toilets, enter your address and press the nice "
                       "pretty button."),
        TwipsRect(0, 600, 1935, 1815));

    m_text1 =
        AddTextBox(this, "Text1", kStartAddress, TwipsRect(480, 120, 975, 375), kAddressDigits);
    SetDesignFont(*m_text1, kSystemBold);
    // For screen readers: the box is named by the sign beside it and described
    // by the instruction.
    sign->setBuddy(m_text1);
    m_text1->setAccessibleDescription(instruction->text());

    QPushButton* confirm =
        AddButton(this, "Command1", QStringLiteral("Hi, I'm the Nice Pretty Button."),
                  TwipsRect(120, 2520, 1695, 495));
    // Pressing Enter in the address box clicks this button.
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &LinkerDialog::Command1_Click);
}

void LinkerDialog::ResetAddress() {
    m_text1->setText(kStartAddress);
}

void LinkerDialog::Command1_Click() {
    // The box's text goes to LinkEntry as typed, up to six characters; nothing here checks it.
    m_tags.Set("Command43", LinkEntry(m_text1->text().toStdString()));
    Confirm();
}

}  // namespace hexmonger
