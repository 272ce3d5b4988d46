#pragma once

// "hexmonger lsp": the language server for CCScript. It answers the
// editor's requests from one compilation of the workspace's projects, made
// again after the documents change, and publishes each file's findings as
// "hexmonger check" would print them, the project's layout findings among
// them when the folder is a CoilSnake project with fonts. A compilation
// whose documents changed again while it ran is not published: the next
// one is. Messages arrive on a thread of their own, so that a request
// cancelled while it waits is answered as cancelled.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "lsp/Connection.h"
#include "lsp/Features.h"
#include "lsp/Workspace.h"

namespace hexmonger::lsp {

class Server {
public:
    explicit Server(Connection& connection);

    /** Answers messages until "exit" or the end of the input; returns the exit status. */
    int Run();

    // Requests: their result, or an error thrown as RequestError.
    Json Initialize(const Json& params);
    Json Shutdown(const Json& params);
    Json OnHover(const Json& params);
    Json OnCompletion(const Json& params);
    Json OnDefinition(const Json& params);
    Json OnReferences(const Json& params);
    Json OnDocumentSymbol(const Json& params);
    Json OnWorkspaceSymbol(const Json& params);

    // Notifications.
    void Initialized(const Json& params);
    void Exit(const Json& params);
    void DidOpen(const Json& params);
    void DidChange(const Json& params);
    void DidClose(const Json& params);
    void FilesChanged(const Json& params);

private:
    enum class State { Starting, Running, ShuttingDown };

    void Handle(const Json& message);
    void Request(const Json& id, const std::string& method, const Json& params);
    void Reply(const Json& id, Json result);
    void Fail(const Json& id, int code, const std::string& words);
    // Compiles what changed; publishes the findings unless the documents changed meanwhile.
    void Analyze();
    const Analysis& Fresh();
    void Publish();
    // The file and byte offset a request's textDocument and position name; none when not known.
    std::optional<std::pair<Analysis::Found, std::size_t>> At(const Json& params);
    Analysis::Found FileOf(const Json& params);

    Connection& m_connection;
    State m_state = State::Starting;
    std::optional<int> m_exit;
    Workspace m_workspace;
    std::optional<Analysis> m_analysis;
    bool m_dirty = false;
    ClientOptions m_client;
    std::map<std::string, std::string> m_published;  // by URI: the diagnostics last sent
    std::set<std::string> m_noticed;                 // messages shown once
};

}  // namespace hexmonger::lsp
