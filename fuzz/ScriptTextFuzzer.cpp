// The CCScript reader over arbitrary text.
//
// Input: the bytes are a CCScript file, whatever they hold (strings never
// closed, escapes at the end, braces and brackets in any order, command
// definitions that call themselves, NULs, broken UTF-8, any length).
//
// Beyond "no crash and no undefined behaviour": the rules every reading into
// the explainer's pieces must hold (ExplanationOracle.h), the same as the
// explainer's own; and the findings read alone are the reading's findings.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/ccscript/ScriptText.h"
#include "fuzz/ExplanationOracle.h"
#include "fuzz/FuzzCheck.h"

namespace {

using hexmonger::explain::Finding;

bool InOrder(const Finding& a, const Finding& b) {
    return std::tie(a.span.begin, a.span.end, a.kind, a.count, a.beyondEnd) <
           std::tie(b.span.begin, b.span.end, b.kind, b.count, b.beyondEnd);
}

bool Same(const Finding& a, const Finding& b) {
    return !InOrder(a, b) && !InOrder(b, a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const hexmonger::explain::Explanation explanation = hexmonger::ccscript::ReadScript(text);
    hexmonger::fuzz::CheckExplanation(text, explanation);
    // One reader for every input, as the check keeps one for its files.
    static hexmonger::ccscript::FindingsReader reader;
    std::vector<Finding> alone = reader.Read(hexmonger::ccscript::TextForm::Script, text);
    hexmonger::fuzz::Check(std::is_sorted(alone.begin(), alone.end(),
                                          [](const Finding& a, const Finding& b) {
                                              return a.span.begin < b.span.begin;
                                          }),
                           "the findings read alone are in the text's order");
    std::vector<Finding> read = explanation.findings;
    std::sort(read.begin(), read.end(), InOrder);
    std::sort(alone.begin(), alone.end(), InOrder);
    hexmonger::fuzz::Check(std::equal(alone.begin(), alone.end(), read.begin(), read.end(), Same),
                           "the findings read alone are the reading's findings");
    (void)hexmonger::ccscript::GuessForm(text);
    return 0;
}
