#pragma once

// The font dialog "FontF": two buttons, one per font of the text; either one
// writes the entry of "Change Text" and hides the dialog. Neither is the
// default button, so the Enter key chooses nothing.

#include "ui/widgets/DesignDialog.h"

namespace hexmonger {

class CodeTags;

class FontDialog : public DesignDialog {
    Q_OBJECT
public:
    FontDialog(CodeTags& tags, QWidget* parent);

    void Command1_Click();  // "Regular Font"
    void Command2_Click();  // "Mr. Saturn Font"

private:
    CodeTags& m_tags;
};

}  // namespace hexmonger
