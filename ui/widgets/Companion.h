#pragma once

// A companion window: a window of its own beside the main window (Explain
// Codes, the Game Preview), not a child window kept above it. The window
// system treats it as any other window, so it never hides the main window
// and each can be raised over the other; it is still deleted with its
// owner, and opens beside it the first time.

class QWidget;

namespace hexmonger {

/**
 * Makes `window` (made without a parent) a companion of `owner`: deleted
 * when `owner` is, with `owner`'s window icon.
 */
void MakeCompanion(QWidget& window, QWidget& owner);

/**
 * Places `window` beside `anchor` on the screen that holds `anchor`: to its
 * right where the screen has room, else to its left, else over its right
 * part; at `anchor`'s top, within the screen.
 */
void PlaceBeside(QWidget& window, const QWidget& anchor);

}  // namespace hexmonger
