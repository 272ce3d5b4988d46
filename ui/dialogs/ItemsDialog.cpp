#include "ui/dialogs/ItemsDialog.h"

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

constexpr std::uint32_t kLavender = 0x00FFC0C0;
constexpr int kItemDigits = 3;
constexpr int kLargestItem = 255;  // one byte

/** The style a give or take button puts on the dialog. */
struct OpenerStyle {
    ItemOpener opener;
    const char* caption;
    QRgb background;  // of the window and its label
};

constexpr OpenerStyle kOpenerStyles[] = {
    {ItemOpener::GetItem, "Item to Give", qRgb(255, 0, 50)},
    {ItemOpener::LoseItem, "Item to Take", qRgb(0, 155, 200)},
};

constexpr DesignFont kLabelFont{"DejaVu Serif Condensed", 9.75, true, false};  // BD Engraved
constexpr DesignFont kNumberFont{"DejaVu Serif", 14.25, true, true};           // Jokerman

}  // namespace

ItemsDialog::ItemsDialog(CodeTags& tags, QWidget* parent) : DesignDialog(parent), m_tags(tags) {
    const QColor lavender = DesignColor(kLavender);
    SetUpWindow(*this, "Items", QStringLiteral("Item Names"), Border::Sizable, 3945, 1875,
                lavender);

    m_label1 = AddLabel(this, "Label1",
                        QStringLiteral("Enter the number of the item according to Tinkerbox. It "
                                       "will automatically be converted to hexidecimal."),
                        TwipsRect(0, 0, 3975, 855), Qt::AlignHCenter | Qt::AlignTop);
    SetControlBackground(*m_label1, lavender);
    SetLabelFont(*m_label1, kLabelFont);

    m_text1 = AddTextBox(this, "Text1", QString(), TwipsRect(1080, 960, 1935, 375), kItemDigits);
    SetDesignFont(*m_text1, kNumberFont);
    m_label1->setBuddy(m_text1);  // names the box for screen readers

    QPushButton* confirm = AddButton(this, "Command1", QStringLiteral("Chattanooga!"),
                                     TwipsRect(1440, 1440, 1215, 375));
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &ItemsDialog::Command1_Click);
}

void ItemsDialog::ApplyOpener(ItemOpener opener) {
    for (const OpenerStyle& style : kOpenerStyles) {
        if (style.opener == opener) {
            const QColor background = QColor::fromRgb(style.background);
            SetBackground(background);
            SetControlBackground(*m_label1, background);
            setWindowTitle(QString::fromLatin1(style.caption));
        }
    }
    m_text1->clear();
}

void ItemsDialog::Command1_Click() {
    const std::string number = m_text1->text().toStdString();
    const std::int32_t item = RoundedLeadingNumber(number);
    if (item < 0 || item > kLargestItem) {
        ShowMessage(this, QStringLiteral("Enter an item number from 0 to 255."));
        return;
    }
    m_tags.Set("Command13", ItemNamesFragment(number));
    m_tags.Set("Command3", GetItemFragment(number));
    m_tags.Set("Command12", LoseItemFragment(number));
    Confirm();
}

}  // namespace hexmonger
