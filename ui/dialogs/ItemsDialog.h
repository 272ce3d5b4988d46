#pragma once

// The item dialog "Items": an item number, written at once into the entries of
// "Item Names", "Get an Item" and "Lose an Item". The give and take buttons
// restyle the dialog; "Item Names" leaves it as the last opener styled it.

#include "ui/dialogs/DialogHost.h"
#include "ui/widgets/DesignDialog.h"

class QLabel;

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
     * A number outside 0 to 255 is refused with a message instead; the dialog
     * stays open with its text and nothing is written.
     */
    void Command1_Click();

private:
    CodeTags& m_tags;
    QLabel* m_label1;
    TextBox* m_text1;
};

}  // namespace hexmonger
