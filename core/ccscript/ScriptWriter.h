#pragma once

// The block as one CCScript string that the compiler turns into exactly the
// bytes the block stands for. Letters that mean something else inside a
// CCScript string (/ | [ ] { }) and letters whose code the compiler would
// make otherwise are written as their byte codes. Characters the game's
// font lacks, and tokens in brackets that are no bytes, stand for no byte in
// the block, so they are left out, and the caller is told which.

#include <string>
#include <string_view>
#include <vector>

namespace hexmonger::ccscript {

/** How codes are written in the string. */
enum class CodeStyle {
    Brackets,  // every code as its bytes in brackets: "[1F 02 05]"
    Commands,  // a standard-library command wherever one makes exactly the same bytes: "{sound(5)}"
};

/** The block as a CCScript string, and what of the block the string leaves out. */
struct ScriptString {
    std::string text;  // quotes included
    /**
     * Each character left out because the game's font has no letter for it
     * (a double quote, a backslash, a line break), once each, in the order
     * first met.
     */
    std::string leftOutLetters;
    /**
     * Each token in brackets left out because it is no byte and no run of
     * bytes ("b", "-01", the "3" of "[10 3]"), once each, in the order first
     * met. A run of hex digit pairs ("FFFF", a list's nothing-chosen form) is
     * carried as it stands: the compiler makes of it the bytes it makes of
     * the block pasted between quotes.
     */
    std::vector<std::string> leftOutTokens;
};

/** The block's text (script text as pasted) as one CCScript string. */
ScriptString ToScriptString(std::string_view blockText, CodeStyle style);

/** The message that names what the string left out; empty when it left out nothing. */
std::string LeftOutMessage(const ScriptString& script);

}  // namespace hexmonger::ccscript
