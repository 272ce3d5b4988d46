// The explainer over arbitrary text.
//
// Input: the bytes are the pasted text, whatever they hold (brackets in any
// order, hex and non-hex tokens, NULs, broken UTF-8, any length).
//
// Beyond "no crash and no undefined behaviour": the rules of
// ExplanationOracle.h, and the words for all pieces together grow at most
// linearly with the text: a few dozen characters for each byte of it, and a
// few kilobytes more for a code at its end whose list of addresses the text
// ends before.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/explain/Explain.h"
#include "fuzz/ExplanationOracle.h"
#include "fuzz/FuzzCheck.h"

namespace {

// What the words for a text may take at most: linear in its length.
constexpr std::size_t kWordsPerByte = 64;
constexpr std::size_t kWordsAtTheEnd = 16384;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hexmonger::fuzz::NoteSize(size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t words =
        hexmonger::fuzz::CheckExplanation(text, hexmonger::explain::Explain(text));
    hexmonger::fuzz::Check(words <= kWordsPerByte * text.size() + kWordsAtTheEnd,
                           "the words grow at most linearly with the text");
    return 0;
}
