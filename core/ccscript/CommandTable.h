#pragma once

// The standard library that the compiler imports into every file: the
// commands of its lib/std.ccs and the named numbers of its lib/stdarg.ccs
// (ccscript_legacy, the version CoilSnake ships; standard library version
// 0.5.1), each row naming the line it was read from. A body is CCScript:
// string templates, calls of other commands, conditions and ROM writes,
// read by the same front end as any script.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace hexmonger::ccscript {

struct CommandRow {
    std::string_view name;
    std::string_view parameters;  // names separated by commas; empty for none
    std::string_view body;        // CCScript text the call expands to
    int line = 0;                 // where lib/std.ccs defines it
};

struct ConstantRow {
    std::string_view name;
    std::int32_t value = 0;
    int line = 0;  // where lib/stdarg.ccs defines it
};

/** Every command of lib/std.ccs, in its order. */
std::span<const CommandRow> CommandTable();

/** The row of the standard command `name`; null when the library has none. */
const CommandRow* FindCommand(std::string_view name);

/** Every named number of lib/stdarg.ccs, in its order. */
std::span<const ConstantRow> ConstantTable();

/** The command the decompiler (CCScriptWriter) defines at the top of every file it writes. */
const CommandRow& DecompilerAddressCommand();

/** lib/std.ccs as CCScript text, one definition a line, made from the table. */
std::string StandardLibraryText();

/** lib/stdarg.ccs as CCScript text, made from the table. */
std::string StandardArgumentsText();

}  // namespace hexmonger::ccscript
