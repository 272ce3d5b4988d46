// The explainer over arbitrary text.
//
// Input: the bytes are the pasted text, whatever they hold (brackets in any
// order, hex and non-hex tokens, NULs, broken UTF-8, any length).
//
// Beyond "no crash and no undefined behaviour": the rules of
// ExplanationOracle.h.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/explain/Explain.h"
#include "fuzz/ExplanationOracle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    hexmonger::fuzz::CheckExplanation(text, hexmonger::explain::Explain(text));
    return 0;
}
