/*
 * Tests build one input string by joining framed messages from Request, Notification and the
 * Initialize, Open, At and Quit helpers, then hand it to Serve. Serve makes the Connection read
 * all of that input before the Server is built, runs the server, and collects everything it wrote
 * in a temporary file. That output is split back into JSON messages, which tests look up through
 * Outcome::Answer and Outcome::Published. Folder gives a test its own directory to write files
 * into, and the URIs that point at them.
 */
#pragma once

// Runs the language server in the test's own process on a whole input, read
// before the first message is answered (as a fast reader would have it),
// and gives back every message it wrote.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lsp/Connection.h"
#include "lsp/Server.h"
#include "lsp/Transport.h"
#include "lsp/Uri.h"
#include "tests/support/TempFolder.h"

namespace hexmonger::lsp::testkit {

// Frames a JSON-RPC request; Outcome::Answer finds the server's reply by the same id.
inline std::string Request(int id, std::string_view method, Json params = Json::object()) {
    return Frame(
        {{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", std::move(params)}});
}

// Without an id the message is a notification, so no reply is expected for it.
inline std::string Notification(std::string_view method, Json params = Json::object()) {
    return Frame({{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}});
}

/** Messages as the server framed them, read back. */
inline std::vector<Json> Unframe(std::string text) {
    // Reading stops only at End; a message that cannot be read is kept as the string "unreadable",
    // so the count and order of the messages still match what was written.
    std::vector<Json> messages;
    StringSource source(std::move(text));
    MessageReader reader(source);
    for (Incoming in = reader.Next(); in.kind != Incoming::Kind::End; in = reader.Next()) {
        messages.push_back(in.kind == Incoming::Kind::Message ? in.message : Json("unreadable"));
    }
    return messages;
}

// status stays -1 until Server::Run returns a value.
struct Outcome {
    int status = -1;
    std::vector<Json> messages;

    /** The answer to request `id`; null when none came. */
    Json Answer(const Json& id) const {
        for (const Json& message : messages) {
            // The check for "method" leaves out any request the server itself sent that happens to
            // share the id; only the first match is returned.
            if (message.contains("id") && message["id"] == id && !message.contains("method")) {
                return message;
            }
        }
        return nullptr;
    }
    std::vector<Json> Published(const std::string& uri) const {
        std::vector<Json> found;
        // value("method", "") lets messages without a method fall through; matches are kept in the
        // order they were written.
        for (const Json& message : messages) {
            if (message.value("method", "") == "textDocument/publishDiagnostics" &&
                message["params"]["uri"] == uri) {
                found.push_back(message["params"]);
            }
        }
        return found;
    }
};

inline Outcome Serve(ByteSource& source) {
    std::FILE* out = std::tmpfile();
    Outcome outcome;
    {
        // WaitForEnd comes before the Server is built, so the whole input is read before the first
        // message is answered; the braces end both objects before the output is read back.
        Connection connection(source, out);
        connection.WaitForEnd();
        Server server(connection);
        outcome.status = server.Run();
    }
    // Rewinds to the start of the temporary file and reads it in 64 KiB chunks until fread returns
    // 0.
    std::rewind(out);
    std::string written;
    char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) {
        written.append(buffer, n);
    }
    std::fclose(out);
    outcome.messages = Unframe(std::move(written));
    return outcome;
}

inline Outcome Serve(std::string input) {
    StringSource source(std::move(input));
    return Serve(source);
}

// Request id 1 followed by the initialized notification; rootUri is null unless a root is given.
inline std::string Initialize(Json capabilities = Json::object(), Json root = nullptr) {
    return Request(1, "initialize",
                   {{"processId", nullptr}, {"rootUri", root}, {"capabilities", capabilities}}) +
           Notification("initialized");
}

// Every document is opened as "ccscript", at version 1 unless another version is given.
inline std::string Open(const std::string& uri, const std::string& text, int version = 1) {
    return Notification(
        "textDocument/didOpen",
        {{"textDocument",
          {{"uri", uri}, {"languageId", "ccscript"}, {"version", version}, {"text", text}}}});
}

// The textDocument and position params that position-based requests take.
inline Json At(const std::string& uri, int line, int character) {
    return {{"textDocument", {{"uri", uri}}},
            {"position", {{"line", line}, {"character", character}}}};
}

// The shutdown request uses id 999, so Answer(999) finds its reply; exit follows it.
inline std::string Quit() {
    return Request(999, "shutdown") + Notification("exit");
}

/** A folder of the test's own, removed afterwards. */
class Folder {
public:
    // m_temp is declared before m_path, so it is built first and m_path can be copied from its
    // Path.
    explicit Folder(const std::string& name) : m_temp("lsp-" + name), m_path(m_temp.Path()) {}

    void Write(const std::string& file, const std::string& text) const {
        const std::filesystem::path path = m_path / file;
        // Creates any missing parent folders, so file may name a path inside subfolders; binary
        // mode writes the text byte for byte.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::string Uri(const std::string& file = {}) const {
        // An empty file gives the folder's own URI; generic_string uses '/' as the separator.
        return UriOfPath((file.empty() ? m_path : m_path / file).generic_string());
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    hexmonger::testkit::TempFolder m_temp;
    std::filesystem::path m_path;
};

}  // namespace hexmonger::lsp::testkit
