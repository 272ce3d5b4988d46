#pragma once

// "hexmonger lsp": the language server on standard input and output.

#include <iosfwd>
#include <span>
#include <string_view>

namespace hexmonger::lsp {

/**
 * Serves the editor on standard input and output (made binary where the
 * system tells text from binary) until it says "exit" or closes the input.
 * `arguments` are those after "lsp": "--stdio" (what editors pass) is the
 * only way there is; "--help" prints the usage to `out`. Returns the exit
 * status: 0 after a shutdown, 1 without one, 2 for a wrong argument (said
 * on `err`). The caller ends the process without waiting for standard
 * input, which the reading thread may still wait on.
 */
int RunLanguageServer(std::span<const std::string_view> arguments, std::ostream& out,
                      std::ostream& err);

}  // namespace hexmonger::lsp
