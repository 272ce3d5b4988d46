/*
 * Builds a window with one number box whose text becomes the pause, give-money and take-money
 * entries at once. The shared instance stays in pause mode, which means a two-character box and no
 * range check. ApplyMoneyMode switches an instance to money mode for good: it restyles the window,
 * raises the limit to five characters and makes Command1_Click refuse amounts outside 0 to 65535.
 * In either mode the box is emptied after a write.
 */
#include "ui/dialogs/PauseDialog.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "core/codetext/ByteText.h"
#include "core/codetext/Catalogue.h"
#include "ui/dialogs/CodeTags.h"
#include "ui/dialogs/DesignParts.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/TextBox.h"
#include "ui/widgets/Twips.h"

namespace hexmonger {

namespace {

constexpr std::uint32_t kPauseGreen = 0x0000FF00;
const QColor kMoneyGreen(0, 100, 0);
// Two characters hold a hex pause from 00 to FF. Five decimal digits reach 99999, so money mode
// also checks the range.
constexpr int kPauseDigits = 2;
constexpr int kAmountDigits = 5;
constexpr int kLargestAmount = 65535;  // two bytes

// Stand-ins for Gill Sans Ultra Bold Condensed and Snap ITC.
constexpr DesignFont kLabelFont{"DejaVu Sans Condensed", 8.25, true, false};
constexpr DesignFont kNumberFont{"DejaVu Serif", 11.25, true, false};

}  // namespace

PauseDialog::PauseDialog(CodeTags& tags, QWidget* parent) : DesignDialog(parent), m_tags(tags) {
    const QColor green = DesignColor(kPauseGreen);
    SetUpWindow(*this, "Pause", QStringLiteral("Pause Length"), Border::Sizable, 2700, 1890, green);

    m_label1 = AddLabel(this, "Label1",
                        QStringLiteral("Choose a hex number from 00 to FF. 10 - 30 is short, 40 is "
                                       "decent, things above that are insano-long."),
                        TwipsRect(120, 120, 2535, 735));
    SetControlBackground(*m_label1, green);
    SetLabelFont(*m_label1, kLabelFont);

    // The box starts empty, and openers empty it again through EmptyNumber.
    m_text1 = AddTextBox(this, "Text1", QString(), TwipsRect(720, 840, 1215, 375), kPauseDigits);
    SetDesignFont(*m_text1, kNumberFont);
    // The instruction names the box for screen readers, in either mode.
    m_label1->setBuddy(m_text1);

    m_command1 = AddButton(this, "Command1", QStringLiteral("I Liek &Milk!"),
                           TwipsRect(720, 1320, 1215, 495));
    m_command1->setDefault(true);
    connect(m_command1, &QPushButton::clicked, this, &PauseDialog::Command1_Click);
}

void PauseDialog::EmptyNumber() {
    m_text1->clear();
}

void PauseDialog::ApplyMoneyMode(MoneyOpener opener) {
    // Nothing sets this back to false, so the instance stays in money mode.
    m_moneyMode = true;
    // A missing or unreadable file leaves an icon without pictures (which
    // still does not count as null): the dialog then keeps the standard icon.
    const QIcon icon(QStringLiteral("Graph04.ico"));
    if (!icon.availableSizes().isEmpty()) {
        setWindowIcon(icon);
    }
    SetBackground(kMoneyGreen);
    SetControlBackground(*m_label1, kMoneyGreen);
    EmptyNumber();
    setWindowTitle(opener == MoneyOpener::GetMoney ? QStringLiteral("Money to Give")
                                                   : QStringLiteral("Money to Take"));
    m_label1->setText(QStringLiteral(
        "Enter an amount of money. It will automatically be converted to hexadecimal."));
    m_label1->setAccessibleName(m_label1->text());
    SetLabelFont(*m_label1, kLabelFont);
    // The limit rises from the pause's two characters so that amounts up to 65535 can be typed.
    m_text1->SetTypingLimit(kAmountDigits);
}

void PauseDialog::Command1_Click() {
    const std::string number = m_text1->text().toStdString();
    if (m_moneyMode) {
        // The five-character limit still lets values above 65535 through, so this check is what
        // keeps the amount within two bytes.
        const std::int32_t amount = RoundedLeadingNumber(number);
        if (amount < 0 || amount > kLargestAmount) {
            ShowMessage(this, QStringLiteral("Enter an amount from 0 to 65535."));
            return;
        }
    }
    // The same text feeds all three entries without conversion, so pause mode also writes the
    // money entries and money mode also writes a pause entry.
    m_tags.Set("Command9", PauseFragment(number));
    m_tags.Set("Command17", LoseMoneyFragment(number));
    m_tags.Set("Command16", GetMoneyFragment(number));
    // The box is emptied before hiding, so the next showing starts blank even before an opener
    // calls EmptyNumber.
    EmptyNumber();
    Confirm();
}

}  // namespace hexmonger
