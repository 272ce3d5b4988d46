#pragma once

// The commands a CCScript file may use without defining them: the standard
// library's, each with its parameters and the body the compiler expands it
// to, and the one command every script the decompiler writes defines for
// itself. A body is CCScript: string templates, and calls of other commands.

#include <span>
#include <string_view>

namespace hexmonger::ccscript {

struct CommandRow {
    std::string_view name;
    std::string_view parameters;  // names separated by commas; empty for none
    std::string_view body;        // CCScript text the call expands to
};

/** Every command of the table, in the order of its sources. */
std::span<const CommandRow> CommandTable();

/** The row of the command `name`; null when the table does not have it. */
const CommandRow* FindCommand(std::string_view name);

}  // namespace hexmonger::ccscript
