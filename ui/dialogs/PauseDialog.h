#pragma once

// The amount dialog "Pause": one short number that becomes the parameter of
// the pause code and of both money codes at once. The shared instance asks
// for a pause length; a fresh instance put into money mode asks for an amount.

#include "ui/dialogs/DialogHost.h"
#include "ui/widgets/DesignDialog.h"

class QLabel;
class QPushButton;

namespace hexmonger {

class CodeTags;
class TextBox;

class PauseDialog : public DesignDialog {
    Q_OBJECT
public:
    PauseDialog(CodeTags& tags, QWidget* parent);

    /** Every opener empties the number box before showing. */
    void EmptyNumber();
    /**
     * Restyles this instance for a money button: caption, green background,
     * the amount instruction, a five-character limit and the money icon (left
     * out when "Graph04.ico" cannot be read from the working directory).
     */
    void ApplyMoneyMode(MoneyOpener opener);

    /**
     * Writes the pause entry and both money entries from the box, empties it
     * and hides the dialog. In money mode an amount outside 0 to 65535 is
     * refused with a message instead, and nothing is written.
     */
    void Command1_Click();

private:
    CodeTags& m_tags;
    bool m_moneyMode = false;
    QLabel* m_label1;
    TextBox* m_text1;
    QPushButton* m_command1;
};

}  // namespace hexmonger
