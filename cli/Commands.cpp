#include "cli/Commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Check.h"
#include "cli/Console.h"
#include "lsp/LanguageServer.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace hexmonger::cli {

namespace {

constexpr std::string_view kUsage =
    "Usage: hexmonger COMMAND [OPTION]... [PATH]...\n"
    "The commands of Hexmonger that open no window:\n"
    "  check [OPTION]... PATH...  checks the control codes of script files and\n"
    "                             folders (see hexmonger check --help)\n"
    "  lsp [--stdio]              serves an editor as a language server for\n"
    "                             CCScript (see hexmonger lsp --help)\n";

}  // namespace

std::string_view CommandsUsage() {
    return kUsage;
}

std::optional<int> RunCommand(int argc, char* argv[]) {
    // The command's name is ASCII, the same in every code page.
    const std::string_view command = argc >= 2 ? argv[1] : "";
    if (command != "check" && command != "lsp") {
        return std::nullopt;
    }
    ConsoleRun console(argc, argv);
    const std::vector<std::string>& all = console.Arguments();
    const std::vector<std::string_view> arguments(
        all.begin() + std::min<std::size_t>(all.size(), 2), all.end());
    if (command == "check") {
        return RunCheck(arguments, std::cin, std::cout, std::cerr);
    }
    const int status = lsp::RunLanguageServer(arguments, std::cout, std::cerr);
    // Ended at once: the server's reader may still wait on standard input,
    // whose lock a normal exit would wait for.
    console.Restore();
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();  // the exit handlers that would check are skipped
#endif
    std::_Exit(status);
}

}  // namespace hexmonger::cli
