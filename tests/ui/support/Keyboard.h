#pragma once

// The keyboard as a user works it: every key goes to whatever has the focus
// when it is pressed (or to the active window when nothing has), so a test
// sees where typing really lands. Nothing here moves the focus itself.

#include <QString>
#include <QStringList>
#include <Qt>
#include <vector>

class QWidget;

namespace hexmonger::testkit {

/**
 * Waits, as a user does, until a window that has just come up has the
 * keyboard. Every key below waits so; a test that looks at the focus before
 * its first key calls this first.
 */
void WaitForKeyboard();

/** Types `text` a character at a time into whatever has the focus. */
void TypeIntoFocus(const QString& text);

/** Presses and releases one key on whatever has the focus. */
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

/** One thing a user types: a text, or a single key such as Tab or Enter. */
struct Stroke {
    Stroke(const char* typed) : text(QString::fromUtf8(typed)) {}
    Stroke(Qt::Key pressed) : key(pressed) {}
    QString text;
    Qt::Key key = Qt::Key_unknown;
};
using Strokes = std::vector<Stroke>;

/** Short names of the keys, for tables of strokes. */
namespace keys {
inline constexpr Qt::Key Tab = Qt::Key_Tab;
inline constexpr Qt::Key Down = Qt::Key_Down;
inline constexpr Qt::Key Enter = Qt::Key_Return;
inline constexpr Qt::Key Space = Qt::Key_Space;
}  // namespace keys

/** Types each stroke in turn into whatever has the focus at that moment. */
void Type(const Strokes& strokes);

/** The design name of the control that has the focus; empty when none has. */
QString FocusName();

/**
 * The design names of the controls the focus stops at, starting with the one
 * that has it now, pressing Tab until the focus comes back to it (at most
 * `limit` presses).
 */
QStringList TabStops(int limit = 60);

}  // namespace hexmonger::testkit
