// The language server over whatever an editor's side of the pipe may send.
//
// Input: the bytes after a proper initialize: framed messages whose headers,
// lengths and JSON are anything (documents opened, changed and asked about
// at any place, with any parameters, cancelled, shut down, or no messages at
// all), read to their end before the first is answered.
//
// Beyond "no crash, no undefined behaviour and no hang": every message the
// server writes is framed as the protocol frames it and is JSON-RPC 2.0: a
// notification with a method, or an answer with an id and either a result
// or an error.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "lsp/Connection.h"
#include "lsp/Server.h"
#include "lsp/Transport.h"

using hexmonger::fuzz::Check;
using namespace hexmonger::lsp;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string input = Frame({{"jsonrpc", "2.0"},
                               {"id", 0},
                               {"method", "initialize"},
                               {"params", {{"capabilities", Json::object()}}}});
    input.append(reinterpret_cast<const char*>(data), size);
    StringSource source(std::move(input));
    char* written = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&written, &length);
    {
        Connection connection(source, out);
        connection.WaitForEnd();
        Server server(connection);
        const int status = server.Run();
        Check(status == 0 || status == 1, "the exit status is 0 or 1");
    }
    std::fclose(out);
    StringSource answers(std::string(written, length));
    std::free(written);
    MessageReader reader(answers, SIZE_MAX);
    for (Incoming in = reader.Next(); in.kind != Incoming::Kind::End; in = reader.Next()) {
        Check(in.kind == Incoming::Kind::Message, "what the server writes is framed JSON");
        const Json& message = in.message;
        Check(message.is_object() && message.value("jsonrpc", "") == "2.0",
              "each message is JSON-RPC 2.0");
        if (message.contains("method")) {
            Check(message["method"].is_string() && !message.contains("id"),
                  "a notification has no id");
        } else {
            Check(message.contains("id"), "an answer has an id");
            Check(message.contains("result") != message.contains("error"),
                  "an answer has a result or an error");
        }
    }
    return 0;
}
