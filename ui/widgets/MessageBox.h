#pragma once

// Every message of the program: a modal box captioned "Hexmonger" with the
// text, a single OK button and no icon. A long text (a big block shown, say)
// scrolls in a box that stays within the screen.

#include <QString>

#include "core/block/CodeBlock.h"

class QWidget;

namespace hexmonger {

inline constexpr char kProgramCaption[] = "Hexmonger";

/** Shows a message modally and returns once the user has dismissed it. */
void ShowMessage(QWidget* parent, const QString& text);

/** The code block's message seam, shown over a parent window. */
class MessageBoxDisplay : public MessageDisplay {
public:
    explicit MessageBoxDisplay(QWidget* parent) : m_parent(parent) {}
    void ShowMessage(const std::string& text) override;

private:
    QWidget* m_parent;
};

}  // namespace hexmonger
