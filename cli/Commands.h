#pragma once

// The commands that need no window, "check" and "lsp", and which word runs
// which: one dispatch for the program with the window (hexmonger check,
// hexmonger lsp) and for the command-line program without it
// (hexmonger-cli, and hexmonger.exe on Windows).

#include <optional>
#include <string_view>

namespace hexmonger::cli {

/**
 * Runs the command that the first argument after the program's name names,
 * "check" or "lsp", on the standard streams, and returns its exit status;
 * nothing, having done nothing, when no such command is named (the window
 * program then starts its window). The language server ends the process
 * itself once it is done: its reading thread may still wait on standard
 * input, which a normal exit would wait for.
 *
 * On Windows the arguments are taken from the wide command line as UTF-8
 * (`argv` holds them in the system's code page), the standard streams are
 * made binary, so that the bytes written are the same as elsewhere and the
 * language server's byte counts hold, and a console shows UTF-8 for the run.
 */
std::optional<int> RunCommand(int argc, char* argv[]);

/** What the commands are, as the command-line program's "--help" prints it. */
std::string_view CommandsUsage();

}  // namespace hexmonger::cli
