#pragma once

// The item dialog "Items": an item number, written at once into the entries of
// "Item Names", "Get an Item" and "Lose an Item". The give and take buttons
// restyle the dialog; "Item Names" leaves it as the last opener styled it.
// Letters typed into the number box offer the game's items by name, and a line
// under the box names the item of the number typed.

#include "ui/dialogs/DialogHost.h"
#include "ui/widgets/DesignDialog.h"

class QCompleter;
class QLabel;
class QModelIndex;
class QStandardItemModel;

namespace hexmonger {

class CodeTags;
class TextBox;

class ItemsDialog : public DesignDialog {
    Q_OBJECT
public:
    ItemsDialog(CodeTags& tags, QWidget* parent);

    /** Applies an opener's settings: its caption and colours, if any, and an empty number box. */
    void ApplyOpener(ItemOpener opener);

    /**
     * Writes the three item entries from the number box and hides the dialog.
     * A box holding an item's whole name counts as that item's number. A
     * number outside 0 to 255 is refused with a message instead; the dialog
     * stays open with its text and nothing is written.
     */
    void Command1_Click();

private:
    void CreateCompleter();
    /** Offers the items whose names hold the typed letters; a number offers none. */
    void Text1_Edited(const QString& text);
    /** Puts the decimal number of the item chosen from the offers into the box. */
    void Completer_Activated(const QModelIndex& index);
    /** Names the item of the number in the box, and keeps the box's typing limit. */
    void Text1_Changed(const QString& text);

    CodeTags& m_tags;
    QLabel* m_label1;
    TextBox* m_text1;
    QLabel* m_itemName;
    QStandardItemModel* m_items;
    QCompleter* m_completer;
    int m_longestName = 0;
};

}  // namespace hexmonger
