#include "ui/dialogs/ItemsDialog.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <algorithm>
#include <vector>

#include "core/codetext/ByteText.h"
#include "core/codetext/Catalogue.h"
#include "core/codetext/Vocabulary.h"
#include "core/explain/GameNames.h"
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
constexpr EntryWords kItemWords{"item", "items",
                                "choose one of the offers, or type the item's number"};
constexpr int kNumberRole = Qt::UserRole;    // the item's number
constexpr int kNameRole = Qt::UserRole + 1;  // the name alone, which the typed letters match

QString ItemText(std::uint32_t item) {
    const std::string_view name = explain::ItemName(item);
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// Letters typed into the box look for an item by name; anything else is a
// number, which keeps the box's few digits.
bool IsNameSearch(const QString& text) {
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed.front().isLetter();
}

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
    SetUpWindow(*this, "Items", QStringLiteral("Item Names"), Border::Sizable, 3945, 2175,
                lavender);

    m_label1 = AddLabel(this, "Label1",
                        QStringLiteral("Enter the number of the item according to Tinkerbox. It "
                                       "will automatically be converted to hexadecimal."),
                        TwipsRect(0, 0, 3975, 855), Qt::AlignHCenter | Qt::AlignTop);
    SetControlBackground(*m_label1, lavender);
    SetLabelFont(*m_label1, kLabelFont);

    m_text1 = AddTextBox(this, "Text1", QString(), TwipsRect(1080, 960, 1935, 375), kItemDigits);
    SetDesignFont(*m_text1, kNumberFont);
    m_label1->setBuddy(m_text1);  // names the box for screen readers

    // The line under the box; the dialog is one line taller for it.
    m_itemName = AddLabel(this, "ItemName", QString(), TwipsRect(0, 1380, 3945, 285),
                          Qt::AlignHCenter | Qt::AlignTop);
    SetControlBackground(*m_itemName, lavender);
    CreateCompleter();
    connect(m_text1, &QLineEdit::textEdited, this, &ItemsDialog::Text1_Edited);
    connect(m_text1, &QLineEdit::textChanged, this, &ItemsDialog::Text1_Changed);
    Text1_Changed(m_text1->text());

    QPushButton* confirm = AddButton(this, "Command1", QStringLiteral("Chattanooga!"),
                                     TwipsRect(1440, 1740, 1215, 375));
    confirm->setDefault(true);
    connect(confirm, &QPushButton::clicked, this, &ItemsDialog::Command1_Click);
}

void ItemsDialog::CreateCompleter() {
    // The offers read "Goddess Ribbon (80)": the name and the number the box takes.
    m_items = new QStandardItemModel(this);
    for (std::uint32_t item = 0; item <= kLargestItem; ++item) {
        const QString name = ItemText(item);
        if (name.isEmpty()) {
            continue;
        }
        auto* row = new QStandardItem(QStringLiteral("%1 (%2)").arg(name).arg(item));
        row->setData(static_cast<int>(item), kNumberRole);
        row->setData(name, kNameRole);
        row->setEditable(false);
        m_items->appendRow(row);
        m_longestName = std::max(m_longestName, static_cast<int>(name.size()));
    }
    // The completer serves the box without being its own: the box asks for
    // offers only while letters are typed, so typing a number shows none.
    m_completer = new QCompleter(m_items, this);
    m_completer->setCompletionRole(kNameRole);
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    m_completer->setFilterMode(Qt::MatchContains);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    m_completer->setMaxVisibleItems(10);
    m_completer->setWidget(m_text1);
    m_completer->popup()->setAccessibleName(QStringLiteral("Items"));
    connect(m_completer, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            &ItemsDialog::Completer_Activated);
}

void ItemsDialog::Text1_Edited(const QString& text) {
    if (!IsNameSearch(text)) {
        m_completer->popup()->hide();
        return;
    }
    m_completer->setCompletionPrefix(text.trimmed());
    // Under the box, and as wide as the longest offer where that is wider.
    QAbstractItemView* popup = m_completer->popup();
    const int offersWidth = popup->sizeHintForColumn(0) + 2 * popup->frameWidth() +
                            popup->verticalScrollBar()->sizeHint().width();
    m_completer->complete(QRect(0, 0, std::max(m_text1->width(), offersWidth), m_text1->height()));
}

void ItemsDialog::Completer_Activated(const QModelIndex& index) {
    m_text1->setText(QString::number(index.data(kNumberRole).toInt()));
}

void ItemsDialog::Text1_Changed(const QString& text) {
    // Up to three digits for a number, room for the longest name while searching.
    m_text1->SetTypingLimit(IsNameSearch(text) ? m_longestName : kItemDigits);

    QString line;
    if (text.trimmed().isEmpty() || IsNameSearch(text)) {
        line = QStringLiteral("Type an item's number, or letters of its name.");
    } else {
        const std::int32_t item = RoundedLeadingNumber(text.toStdString());
        const QString name = item >= 0 && item <= kLargestItem
                                 ? ItemText(static_cast<std::uint32_t>(item))
                                 : QString();
        line = name.isEmpty() ? QStringLiteral("%1: no item has this number").arg(item)
                              : QStringLiteral("%1: %2").arg(item).arg(name);
    }
    m_itemName->setText(line);
    m_itemName->setAccessibleName(line);
    m_text1->setAccessibleDescription(line);  // read out with the box
}

void ItemsDialog::ApplyOpener(ItemOpener opener) {
    for (const OpenerStyle& style : kOpenerStyles) {
        if (style.opener == opener) {
            const QColor background = QColor::fromRgb(style.background);
            SetBackground(background);
            SetControlBackground(*m_label1, background);
            SetControlBackground(*m_itemName, background);
            setWindowTitle(QString::fromLatin1(style.caption));
        }
    }
    m_completer->popup()->hide();
    m_text1->clear();
}

void ItemsDialog::Command1_Click() {
    m_completer->popup()->hide();
    // A name typed without choosing it from the offers stands for its item's
    // number: the whole name or the one name it begins. A name that matches
    // no item, or several, writes nothing.
    const QString typed = m_text1->text().trimmed();
    if (IsNameSearch(typed)) {
        std::vector<std::string_view> names;
        for (std::uint32_t item = 0; item <= kLargestItem; ++item) {
            names.push_back(explain::ItemName(item));
        }
        const EntryMatch match = MatchEntry(names, typed.toStdString());
        if (match.position < 0) {
            ShowMessage(this, QString::fromStdString(NoEntryMessage(typed.toStdString(), match,
                                                                    kItemWords)));
            return;
        }
        m_text1->setText(QString::number(match.position));
    }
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
