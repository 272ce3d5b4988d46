#pragma once

// Which text is dialogue: what the game's text reader runs, and so what its
// codes are checked and laid out for. The rule, from the game's disassembly
// (Herringway/ebsrc) and the compiler:
//
// - The game's text reader (DISPLAY_TEXT) reaches text by jumps in text
//   (goto, call, jump lists, menus, hotspots) and by the game's own tables;
//   a few places in the game's code hand it a pointer the standard library
//   writes: the sprites' text table (sprite_link), the new game's and the
//   refresh's and the check's text (newgame_startup, on_refresh, on_check).
// - Four scenes read text of their own, in the flyover format of
//   include/flyovermacros.asm, never with the text reader: the coffee and the
//   tea scenes (src/text/coffee_tea_scene.asm loads COFFEE_SEQUENCE_TEXT and
//   TEA_SEQUENCE_TEXT by pointers in its code at C4:9DBD and C4:9DC9), the
//   flyovers (a table of eight pointers at C4:9EA4) and the staff credits
//   (STAFF_TEXT, by a pointer in code at C4:F252). Their text lay in bank E1.
//   CoilSnake's decompiler knows the same pointers (CCScriptWriter's
//   ASM_POINTERS and SPECIAL_POINTERS) and writes them as `_asmptr`,
//   `_lasmptr` and `ROM[...] = "[{e(label)}]"`.
// - Any other patch that writes a label's address as data (not as a text
//   code such as goto) hands it to the game's code: a hook's JML, an operand,
//   a table of the project's own assembly.
//
// A label whose address goes only to the game's code (the two last cases)
// starts text that is not dialogue, up to the next label; so does code that
// such text jumps to, or runs on into without an end. Dialogue reaching it
// makes it dialogue again: a jump in dialogue text, a pointer at one of the
// text reader's places, or dialogue running on into it without an end. A
// patch that writes a jump (ROM[A] = goto(label)) only redirects what reads
// A, and says nothing either way; a label nothing refers to is dialogue.
//
// Machine code is not dialogue wherever it stands: the instructions that
// projects write with the community's asm65816 library (ScriptText's
// MachineCode), the processor's to run.

#include <span>
#include <string>
#include <vector>

#include "core/ccscript/Project.h"
#include "core/explain/Explain.h"

namespace hexmonger::ccscript {

/** A stretch of a module's text that the game's code reads, and which code. */
struct OtherText {
    explain::Span span;  // from its label to the next label (or the end of the text)
    std::string reader;  // "the staff credits' own reader", "the game's code (patch at C1:794D)"
};

/**
 * For each module of a compiled project, its stretches that are not
 * dialogue, in order. `jumps` gives, for each module, where in its text it
 * writes addresses in the game's codes that jump to text (ScriptText's
 * TextJumps); an address written elsewhere, as in a code the project adds,
 * goes to the project's own code. Without them every reference from
 * dialogue counts as a jump.
 */
std::vector<std::vector<OtherText>> FindOtherText(
    const Project& project, std::span<const std::vector<explain::Span>> jumps = {});

}  // namespace hexmonger::ccscript
