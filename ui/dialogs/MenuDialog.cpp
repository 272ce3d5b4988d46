/*
 * Builds a window with two choice boxes, each with an address box under it, and one button that
 * turns all four texts into the menu entry Command45. ResetChoices puts the default texts back
 * both at construction and when the opener calls it, so every showing starts from "Yes", "No" and
 * two zero addresses.
 */
#include "ui/dialogs/MenuDialog.h"

#include <QLabel>
#include <QPushButton>

#include "core/codetext/Catalogue.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DesignParts.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/Twips.h"

namespace hexmonger {

namespace {

constexpr std::uint32_t kCyan = 0x00FFFF00;
constexpr int kAddressDigits = 6;
// A limit of 0 leaves the two choice boxes without a typing limit, while the address boxes take
// six characters.
constexpr int kNoLimit = 0;
constexpr DesignFont kSignFont{"DejaVu Serif", 12.0, true, false};  // for Felix Titling

}  // namespace

MenuDialog::MenuDialog(CodeTags& tags, QWidget* parent) : DesignDialog(parent), m_tags(tags) {
    const QColor cyan = DesignColor(kCyan);
    SetUpWindow(*this, "Menu", QStringLiteral("Menus"), Border::Sizable, 4680, 2820, cyan);

    QLabel* sign1 = AddLabel(this, "Label1", QStringLiteral("$"), TwipsRect(480, 840, 495, 495));
    QLabel* sign2 = AddLabel(this, "Label2", QStringLiteral("$"), TwipsRect(2760, 840, 375, 495));
    for (QLabel* sign : {sign1, sign2}) {
        SetControlBackground(*sign, cyan);
        SetLabelFont(*sign, kSignFont);
    }
    QLabel* instruction = AddLabel(
        this, "Label3",
        QStringLiteral("Okay, first replace Yes and No with the choices of your...choice. Then, "
                       "put the address to jump to if choice one is chosen right under choice "
                       "one. Do the same for choice two."),
        TwipsRect(120, 1560, 4455, 615));
    SetControlBackground(*instruction, cyan);

    m_text1 = AddTextBox(this, "Text1", QString(), TwipsRect(480, 360, 1335, 375), kNoLimit);
    m_text2 = AddTextBox(this, "Text2", QString(), TwipsRect(2760, 360, 1335, 405), kNoLimit);
    m_text3 = AddTextBox(this, "Text3", QString(), TwipsRect(720, 840, 1095, 375), kAddressDigits);
    m_text4 = AddTextBox(this, "Text4", QString(), TwipsRect(3000, 840, 1095, 375), kAddressDigits);
    for (TextBox* box : {m_text1, m_text2, m_text3, m_text4}) {
        SetDesignFont(*box, kSystemBold);
        // Each box carries the whole instruction as its description, because one text explains all
        // four.
        box->setAccessibleDescription(instruction->text());
    }
    // For screen readers: the address boxes are named by the signs beside
    // them, the choice boxes by the instruction's words for them.
    sign1->setBuddy(m_text3);
    // Each sign names the address box to its right: sign1 at x 480 goes with Text3 at 720, and
    // sign2 at 2760 goes with Text4 at 3000.
    sign2->setBuddy(m_text4);
    m_text1->setAccessibleName(QStringLiteral("choice one"));
    m_text2->setAccessibleName(QStringLiteral("choice two"));
    // The boxes are filled here as well as by the opener, so they are never empty on the first
    // showing.
    ResetChoices();

    QPushButton* confirm = AddButton(this, "Command1", QStringLiteral("Make the Menu"),
                                     TwipsRect(1560, 2280, 1335, 495));
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &MenuDialog::Command1_Click);
}

void MenuDialog::ResetChoices() {
    m_text1->setText(QStringLiteral("Yes"));
    m_text2->setText(QStringLiteral("No"));
    m_text3->setText(QStringLiteral("000000"));
    m_text4->setText(QStringLiteral("000000"));
}

void MenuDialog::Command1_Click() {
    // The order matters: the two choice texts come first, then their addresses, each passed as
    // typed.
    m_tags.Set("Command45",
               MenuFragment(m_text1->text().toStdString(), m_text2->text().toStdString(),
                            m_text3->text().toStdString(), m_text4->text().toStdString()));
    Confirm();
}

}  // namespace hexmonger
