#pragma once

// The event flag dialog "Flags": an event flag and a target address, written
// at once into the set, reset and goto-if-set entries and the link entry. A
// read-only table lists useful flags for the user to copy by typing. Its three
// openers each apply a mode; a mode changes only what it sets, so a later mode
// keeps whatever an earlier one left.

#include "ui/dialogs/DialogHost.h"
#include "ui/widgets/DesignDialog.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace hexmonger {

class CodeTags;
class TextBox;

class FlagsDialog : public DesignDialog {
    Q_OBJECT
public:
    FlagsDialog(CodeTags& tags, QWidget* parent);

    /** Applies an opener's mode: captions, colours, what shows, the button's place, the height. */
    void ApplyMode(FlagMode mode);

    /** Fills the table of useful flags; runs when the dialog is created. */
    void Form_Load();
    /** Writes `Command46`, `Command47`, `Command43` and `Command48` and hides the dialog. */
    void Command1_Click();

private:
    CodeTags& m_tags;
    QLabel* m_label1;
    QLabel* m_label2;
    QLabel* m_label3;
    TextBox* m_text1;
    TextBox* m_text2;
    QPushButton* m_command1;
    QTableWidget* m_grid;
};

}  // namespace hexmonger
