#pragma once

// The block as one CCScript string that the compiler turns into exactly the
// bytes the block stands for. Letters that mean something else inside a
// CCScript string (/ | [ ] { }) and letters whose code the compiler would
// make otherwise are written as their byte codes; characters the game's
// font lacks stand for no byte in the block, so they are left out.

#include <string>
#include <string_view>

namespace hexmonger::ccscript {

/** How codes are written in the string. */
enum class CodeStyle {
    Brackets,  // every code as its bytes in brackets: "[1F 02 05]"
    Commands,  // a standard-library command wherever one makes exactly the same bytes: "{sound(5)}"
};

/** The block's text (script text as pasted) as one CCScript string, quotes included. */
std::string ToScriptString(std::string_view blockText, CodeStyle style);

}  // namespace hexmonger::ccscript
