#pragma once

// The address dialog "Linker": one six-character script address, turned into
// the link entry that "Goto Link" and "Goto-and-Return Link" wrap their codes
// around.

#include "ui/widgets/DesignDialog.h"

namespace hexmonger {

class CodeTags;
class TextBox;

class LinkerDialog : public DesignDialog {
    Q_OBJECT
public:
    LinkerDialog(CodeTags& tags, QWidget* parent);

    /** Both openers put "000000" into the address box before showing. */
    void ResetAddress();

    /** Writes the link entry (`Command43`) from the address box and hides the dialog. */
    void Command1_Click();

private:
    CodeTags& m_tags;
    TextBox* m_text1;
};

}  // namespace hexmonger
