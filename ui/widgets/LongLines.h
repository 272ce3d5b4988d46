#pragma once

// Long lines made cheap in a QPlainTextEdit. Qt frees the shaped glyphs of a
// line once it is laid out, so drawing the blinking cursor and finding its
// place shape the cursor's whole line again each time: for a line of a
// megabyte, a tenth of a second at every blink and several times per key.
// Keeping the shapes of the cursor's line (and of that line only) makes the
// blink cheap and each key cost one layout.

class QPlainTextEdit;

namespace hexmonger {

/** Keeps the shaped glyphs of the line that holds `edit`'s cursor, as the cursor moves. */
void KeepCursorLineShaped(QPlainTextEdit& edit);

}  // namespace hexmonger
