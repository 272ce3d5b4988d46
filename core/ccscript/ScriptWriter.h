#pragma once

// The block as one CCScript string that the compiler turns into exactly the
// bytes the block stands for. Letters that mean something else inside a
// CCScript string (/ | [ ] { }) and letters whose code the compiler would
// make otherwise are written as their byte codes; characters the game's
// font lacks stand for no byte in the block, so they are left out, and the
// caller is told which.

#include <string>
#include <string_view>

namespace hexmonger::ccscript {

/** How codes are written in the string. */
enum class CodeStyle {
    Brackets,  // every code as its bytes in brackets: "[1F 02 05]"
    Commands,  // a standard-library command wherever one makes exactly the same bytes: "{sound(5)}"
};

/**
 * The block's text (script text as pasted) as one CCScript string, quotes
 * included. When `leftOut` is given, it receives each character left out
 * because the game's font has no letter for it (a double quote, a
 * backslash, a line break), once each, in the order first met; empty when
 * nothing was.
 */
std::string ToScriptString(std::string_view blockText, CodeStyle style,
                           std::string* leftOut = nullptr);

}  // namespace hexmonger::ccscript
