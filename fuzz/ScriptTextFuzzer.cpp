// The CCScript reader over arbitrary text.
//
// Input: the bytes are a CCScript file, whatever they hold (strings never
// closed, escapes at the end, braces and brackets in any order, command
// definitions that call themselves, NULs, broken UTF-8, any length).
//
// Beyond "no crash and no undefined behaviour": the rules every reading into
// the explainer's pieces must hold (ExplanationOracle.h), the same as the
// explainer's own, read alone and as a file of a project (where names no file
// defines are faults); and the compiler's listing of it can be made.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/ccscript/Project.h"
#include "core/ccscript/ScriptText.h"
#include "fuzz/ExplanationOracle.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hexmonger::fuzz::NoteSize(size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    hexmonger::fuzz::CheckExplanation(text, hexmonger::ccscript::ReadScript(text));
    hexmonger::ccscript::Project project({});
    project.AddFile("fuzz.ccs", std::string(text));
    project.Compile();
    hexmonger::fuzz::CheckExplanation(text, hexmonger::ccscript::ExplainFiles(project).front());
    hexmonger::fuzz::Check(project.GetModule(0).code.PrintText().size() >=
                               project.GetModule(0).code.Size(),
                           "every byte is listed");
    (void)hexmonger::ccscript::GuessForm(text);
    return 0;
}
