#pragma once

// The fancy-text dialog "Fancy": two picture buttons showing the game's two
// special graphics; either one writes the entry of "Fancy Text" and hides the
// dialog. Neither is the default button, so the Enter key chooses nothing.

#include "ui/widgets/DesignDialog.h"

namespace hexmonger {

class CodeTags;

class FancyDialog : public DesignDialog {
    Q_OBJECT
public:
    FancyDialog(CodeTags& tags, QWidget* parent);

    void Command1_Click();  // SMAAAASH!!
    void Command2_Click();  // YOU WON !

private:
    CodeTags& m_tags;
};

}  // namespace hexmonger
