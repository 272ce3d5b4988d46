#pragma once

// Where each name of a module is written and what it stands for: a label, a
// command, a constant, a command's parameter or a module, found by the same
// rules the evaluator looks names up by (a command's parameters first, then
// the module's own names and its imports, then the labels of the blocks
// around the name, innermost first, then the module's and its imports'
// labels; "module.name" in that module). For an editor's "go to
// definition" and "find references". Worked out only when asked for, from
// a compiled project: compiling keeps nothing more for it.

#include <cstdint>
#include <vector>

#include "core/ccscript/Project.h"

namespace hexmonger::ccscript {

enum class NameKind : std::uint8_t {
    Label,
    Command,
    Constant,
    Parameter,  // a command's parameter, used in its body
    Module,     // the module before the "." of "module.name"
    Unknown,    // no definition: undefined, or defined by more than one import
};

struct NameUse {
    explain::Span span;  // the name as written, in the module's text
    NameKind kind = NameKind::Unknown;
    bool definition = false;  // where the label, command, constant or parameter is defined
    // The module that defines it (a builtin one for the standard library),
    // and its name there, in that module's tree's text. A Module use names
    // the module, with an empty span; an Unknown one names nothing.
    ModuleId module = 0;
    explain::Span target;
};

/** Every name written in module `id` of a compiled project, in the order of its text. */
std::vector<NameUse> NameUses(const Project& project, ModuleId id);

}  // namespace hexmonger::ccscript
