#pragma once

// The keyboard order of a window, taken from where its controls stand rather
// than from the order in which they were made. Tab goes through the frames in
// reading order (top to bottom, left to right), and inside each frame through
// its lists, options, check boxes and boxes before the buttons that act on
// them. A group of options is a single Tab stop, at its chosen option; the
// arrow keys move within the group.
//
// Every window builds its order with OrderTabsByReading and puts the focus
// where a user starts with FocusFirstControl or FocusFirstInput.

#include <QList>

class QWidget;

namespace hexmonger {

/**
 * The controls inside `area` that can ever take the keyboard focus, in the
 * order Tab visits them: frame by frame in reading order, and within one
 * frame everything else before its push buttons. Rows are read top to bottom
 * and each row left to right; a control belongs to the row of the control
 * above which it starts no lower than halfway down. Windows of their own
 * (dialogs, menus) that have `area` as their parent are left out.
 */
QList<QWidget*> ReadingOrder(const QWidget& area);

/**
 * Chains the Tab order of the controls inside `area` in reading order, and
 * makes each group of options one Tab stop: its chosen option, or its first
 * usable one while the chosen one is disabled, whatever the program later
 * chooses, enables or disables. May be called again after controls moved.
 */
void OrderTabsByReading(QWidget& area);

/**
 * Gives the focus to the first control inside `area` that Tab can reach now
 * (shown, enabled, a Tab stop). Returns it, or nullptr when there is none
 * and the focus stays where it was.
 */
QWidget* FocusFirstControl(QWidget& area);

/**
 * Gives the focus to the first box inside `area` that takes text (a text box
 * or the field of an editable list), with its whole text selected so that
 * typing replaces it; to the first control when there is no such box.
 * Returns what took the focus, or nullptr.
 */
QWidget* FocusFirstInput(QWidget& area);

}  // namespace hexmonger
