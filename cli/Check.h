#pragma once

// "hexmonger check PATH...": checks script files from the command line the
// way Explain Codes reads them, and prints each problem as compilers do,
// "path:line:column: problem: words", so that editors and CI can jump to it.
//
// A folder means every .ccs file under it; "-" means standard input; .ccs
// files are read as CCScript, other files as pasted script text, standard
// input as its text's form is guessed. With "--project DIR" each text is
// also laid out in the game's window with the widths and window sizes of
// that CoilSnake project, and what the layout finds is printed the same way.
// It opens no display and touches no file but the ones it checks and the
// project's.
//
// The paths are walked into sources (cli/Sources.h), each read and checked
// on one of a few threads, and each one's findings printed (cli/FindingsPrinter.h)
// as soon as the sources before it are: the output streams, in order.

#include <iosfwd>
#include <span>
#include <string_view>

namespace hexmonger::cli {

/** Exit statuses of the check. */
inline constexpr int kNoProblem = 0;
inline constexpr int kProblems = 1;
inline constexpr int kCannotCheck = 2;  // a file could not be read, or the command is wrong

/**
 * Runs the check with `arguments` (those after "check"), reading standard
 * input from `in`. Findings and the closing count go to `out`, files that
 * cannot be read and usage errors to `err`. Returns the exit status.
 */
int RunCheck(std::span<const std::string_view> arguments, std::istream& in, std::ostream& out,
             std::ostream& err);

/** The usage text, as "--help" prints it. */
std::string_view CheckUsage();

}  // namespace hexmonger::cli
