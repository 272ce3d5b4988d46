// The CCScript reader over arbitrary text.
//
// Input: the bytes are a CCScript file, whatever they hold (strings never
// closed, escapes at the end, braces and brackets in any order, command
// definitions that call themselves, NULs, broken UTF-8, any length).
//
// Beyond "no crash and no undefined behaviour": the rules every reading into
// the explainer's pieces must hold (ExplanationOracle.h), the same as the
// explainer's own.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/ccscript/ScriptText.h"
#include "fuzz/ExplanationOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    hexmonger::fuzz::CheckExplanation(text, hexmonger::ccscript::ReadScript(text));
    (void)hexmonger::ccscript::GuessForm(text);
    return 0;
}
