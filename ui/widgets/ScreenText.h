#pragma once

// Text cut to what a screen can hold: for tooltips, details lines and
// messages, whose text may come from a user's paste of any length.

#include <QString>

namespace hexmonger {

/**
 * `text` broken into lines of at most `columns` characters (at a space where
 * there is one, inside a word where there is none), and cut after `lines`
 * lines with "…". Line breaks already in the text are kept. A text that
 * fits is returned as it is.
 */
QString ScreenSized(const QString& text, int columns = 100, int lines = 20);

}  // namespace hexmonger
