#pragma once

// The thank-you texts that run through the strip of Thank You Mode. They thank
// the roles that made the program possible rather than named persons. Plain
// C++: the strip's widget code is the only part that needs Qt.

#include <array>
#include <string>
#include <string_view>

namespace hexmonger::credits {

/** How many characters of blank pause a full strip width takes. */
inline constexpr int kPauseSpaces = 141;

/**
 * The strip's text when the main window is created: 41 lines joined by CR LF
 * pairs, 4,552 characters. The first line is a blank pause; after it, each
 * line of thanks is followed by another blank pause line.
 */
const std::string& InitialText();

/**
 * The five pieces of the text that a switch-off puts back, in order. Each
 * starts with a run of spaces and holds passages separated by runs of spaces;
 * none ends with a space.
 */
const std::array<std::string, 5>& RestorePieces();

/** The text that a switch-off puts back: the five pieces joined, 3,985 characters, one line. */
const std::string& RestoreText();

}  // namespace hexmonger::credits
