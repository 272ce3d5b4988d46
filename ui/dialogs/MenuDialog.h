#pragma once

// The menu dialog "Menu": two choice texts and a jump address for each, made
// into the two-choice menu code.

#include "ui/widgets/DesignDialog.h"

namespace hexmonger {

class CodeTags;
class TextBox;

class MenuDialog : public DesignDialog {
    Q_OBJECT
public:
    MenuDialog(CodeTags& tags, QWidget* parent);

    /** The opener puts "Yes", "No", "000000" and "000000" back before every showing. */
    void ResetChoices();

    /** Writes the menu entry (`Command45`) from the four boxes and hides the dialog. */
    void Command1_Click();

private:
    CodeTags& m_tags;
    TextBox* m_text1;
    TextBox* m_text2;
    TextBox* m_text3;
    TextBox* m_text4;
};

}  // namespace hexmonger
