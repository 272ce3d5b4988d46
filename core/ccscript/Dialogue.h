#pragma once

// Which text is dialogue: what the game's text reader runs, and so what its
// codes are checked and laid out for.
//
// The rule, from the game's disassembly (Herringway/ebsrc): four scenes read
// text of their own, in the flyover format of include/flyovermacros.asm and
// with readers of their own, never with the text reader (DISPLAY_TEXT): the
// coffee and the tea scenes (src/text/coffee_tea_scene.asm, which loads
// COFFEE_SEQUENCE_TEXT and TEA_SEQUENCE_TEXT by pointers in its code at
// C4:9DBD and C4:9DC9), the flyovers (their table of pointers at C4:9EA4,
// eight entries) and the staff credits (STAFF_TEXT, by a pointer in code at
// C4:F252). Their text lies in bank E1 (E1:0000–E1:0C79 and E1:413F–E1:4DE7).
// CoilSnake's decompiler knows the same pointers (CCScriptWriter's
// ASM_POINTERS and SPECIAL_POINTERS) and writes them as `_asmptr`,
// `_lasmptr` and `ROM[...] = "[{e(label)}]"`.
//
// So a label is the start of text that other routines read when the project
// writes its address into one of those pointers, or writes it by a patch
// into one of those banks. Its text, up to the next label, is not dialogue,
// unless dialogue reaches it too: a code of dialogue text that refers to it
// (goto, call, a jump list, a menu), a patch anywhere else that refers to
// it, or dialogue before it that runs on into it without ending.

#include <string>
#include <vector>

#include "core/ccscript/Project.h"
#include "core/explain/Explain.h"

namespace hexmonger::ccscript {

/** A stretch of a module's text that other routines read, and which. */
struct OtherText {
    explain::Span span;  // from its label to the next label (or the end of the text)
    std::string reader;  // "the staff credits" ...
};

/** For each module of a compiled project, its stretches that are not dialogue, in order. */
std::vector<std::vector<OtherText>> FindOtherText(const Project& project);

}  // namespace hexmonger::ccscript
