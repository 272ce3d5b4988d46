#include "lsp/LanguageServer.h"

#include <cstdio>
#include <ostream>
#include <string>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "lsp/Connection.h"
#include "lsp/Server.h"

namespace hexmonger::lsp {

namespace {

constexpr std::string_view kUsage =
    "Usage: hexmonger lsp [--stdio]\n"
    "Serves an editor as a language server for CCScript (the Language Server\n"
    "Protocol) on standard input and output: the findings of hexmonger check as\n"
    "the files are typed, hover, completion, definitions, references and symbols\n"
    "over the workspace's CoilSnake project.\n";

// The protocol counts bytes: no line ending may be changed on the way.
void UseBinaryStandardStreams() {
#if defined(_WIN32)
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

}  // namespace

int RunLanguageServer(std::span<const std::string_view> arguments, std::ostream& out,
                      std::ostream& err) {
    for (const std::string_view argument : arguments) {
        if (argument == "--help" || argument == "-h") {
            out << kUsage;
            return 0;
        }
        if (argument != "--stdio") {
            err << "hexmonger lsp: unknown option '" << argument << "'\n" << kUsage;
            return 2;
        }
    }
    UseBinaryStandardStreams();
    // The connection reads standard input on a thread of its own, which may
    // still be reading when the server has ended (an editor that writes on
    // after "exit", or keeps the pipe open): what it reads from and into
    // lives as long as the process, never freed under it.
    static FileSource* const input = new FileSource(stdin);
    static Connection* const connection = new Connection(*input, stdout);
    Server server(*connection);
    return server.Run();
}

}  // namespace hexmonger::lsp
