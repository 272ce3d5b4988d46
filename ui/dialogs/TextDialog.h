#pragma once

// The text dialog "TxtFrm": the text of a plain-text entry of the block, left
// in the entry of "Enter Text..." exactly as typed.

#include "ui/widgets/DesignDialog.h"

namespace hexmonger {

class CodeTags;
class TextBox;

class TextDialog : public DesignDialog {
    Q_OBJECT
public:
    TextDialog(CodeTags& tags, QWidget* parent);

    /** Empties the text box; runs when the dialog is created. */
    void Form_Load();
    /** "Enter Text..." empties the box before every showing. */
    void EmptyText();

    /** Writes the text (`Comman16`) unchanged and hides the dialog. */
    void Command1_Click();

private:
    CodeTags& m_tags;
    TextBox* m_text1;
};

}  // namespace hexmonger
