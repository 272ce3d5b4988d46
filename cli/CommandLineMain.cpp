// hexmonger-cli (hexmonger.exe on Windows): Hexmonger's commands that need
// no window, "check" and "lsp", in a program without Qt, built for Linux and
// for Windows from the same sources. The program with the window runs the
// same commands the same way (cli/Commands.h).

#include <iostream>
#include <optional>
#include <string>

#include "cli/Commands.h"
#include "cli/Console.h"

int main(int argc, char* argv[]) {
    if (const std::optional<int> status = hexmonger::cli::RunCommand(argc, argv)) {
        return *status;
    }
    // Written as the commands write.
    const hexmonger::cli::ConsoleRun console(argc, argv);
    const std::string word = console.Arguments().size() >= 2 ? console.Arguments()[1] : "";
    if (word == "--help" || word == "-h") {
        std::cout << hexmonger::cli::CommandsUsage();
        return 0;
    }
    if (word == "--version") {
        std::cout << "hexmonger " HEXMONGER_VERSION "\n";
        return 0;
    }
    std::cerr << "hexmonger: "
              << (word.empty() ? "no command given" : "unknown command '" + word + "'") << "\n"
              << hexmonger::cli::CommandsUsage();
    return 2;
}
