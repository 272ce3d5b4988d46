/*
 * Reads messages from the Connection, answers or acts on them through two lookup tables of method
 * names, and keeps the lifecycle state that decides which messages are allowed: Starting until
 * initialize, then Running, then ShuttingDown after shutdown. Opening, changing, closing and
 * saving only update m_workspace and set m_dirty. Compiling is left to Run, when no change is
 * waiting, or to Fresh, before a request that reads files. Each compilation is held in m_analysis,
 * and Publish sends a file's diagnostics only when they differ from what it last sent, keeping
 * that text in m_published. The loop ends on end of input or once Exit has set m_exit.
 */
#include "lsp/Server.h"

#include <array>
#include <exception>
#include <utility>
#include <vector>

#include "lsp/Uri.h"

#ifndef HEXMONGER_VERSION
// Used when the build does not define a version; it is reported in serverInfo of the initialize
// answer.
#define HEXMONGER_VERSION "unknown"
#endif

namespace hexmonger::lsp {

namespace {

/** An error answer, thrown by a request's handler. */
struct RequestError {
    // One of the errors:: codes. Request turns a thrown RequestError into an error answer carrying
    // `words` as its message, while Handle drops it for notifications.
    int code;
    std::string words;
};

struct RequestRow {
    std::string_view method;
    Json (Server::*handler)(const Json& params);
    // When true, Request calls Fresh before the handler, so the handler may dereference
    // m_analysis. OnWorkspaceSymbol does that without checking.
    bool needsFiles;  // answered from a fresh compilation
};

struct NotificationRow {
    std::string_view method;
    void (Server::*handler)(const Json& params);
};

// Searched by exact method name. Initialize and Shutdown run without compiling anything.
constexpr std::array kRequests{
    RequestRow{"initialize", &Server::Initialize, false},
    RequestRow{"shutdown", &Server::Shutdown, false},
    RequestRow{"textDocument/hover", &Server::OnHover, true},
    RequestRow{"textDocument/completion", &Server::OnCompletion, true},
    RequestRow{"textDocument/definition", &Server::OnDefinition, true},
    RequestRow{"textDocument/references", &Server::OnReferences, true},
    RequestRow{"textDocument/documentSymbol", &Server::OnDocumentSymbol, true},
    RequestRow{"workspace/symbol", &Server::OnWorkspaceSymbol, true},
};

// A save and a watched-file event both make the workspace list and read its files again through
// FilesChanged.
constexpr std::array kNotifications{
    NotificationRow{"initialized", &Server::Initialized},
    NotificationRow{"exit", &Server::Exit},
    NotificationRow{"textDocument/didOpen", &Server::DidOpen},
    NotificationRow{"textDocument/didChange", &Server::DidChange},
    NotificationRow{"textDocument/didClose", &Server::DidClose},
    NotificationRow{"textDocument/didSave", &Server::FilesChanged},
    NotificationRow{"workspace/didChangeWatchedFiles", &Server::FilesChanged},
};

// True only for an array holding that exact string. A null from Member, or any other non-array,
// gives false.
bool Offers(const Json& list, std::string_view value) {
    if (!list.is_array()) {
        return false;
    }
    for (const Json& item : list) {
        if (item.is_string() && item.get_ref<const std::string&>() == value) {
            return true;
        }
    }
    return false;
}

// A member of nested objects, or null when any step is missing.
const Json& Member(const Json& json, std::initializer_list<std::string_view> path) {
    // Static, so a reference to it can still be returned once the function ends.
    static const Json kNull;
    const Json* at = &json;
    for (const std::string_view key : path) {
        if (!at->is_object()) {
            return kNull;
        }
        const auto found = at->find(key);
        if (found == at->end()) {
            return kNull;
        }
        at = &*found;
    }
    return *at;
}

// The path must not be empty, since the error names its last key. For example, a missing
// textDocument.uri throws InvalidParams with the message "\"uri\" must be a string".
std::string StringOf(const Json& json, std::initializer_list<std::string_view> path) {
    const Json& value = Member(json, path);
    if (!value.is_string()) {
        throw RequestError{errors::kInvalidParams,
                           "\"" + std::string(*std::prev(path.end())) + "\" must be a string"};
    }
    return value.get<std::string>();
}

std::uint32_t NumberOf(const Json& json, std::initializer_list<std::string_view> path) {
    const Json& value = Member(json, path);
    // Floats and negative integers are refused. Values above 32 bits are clamped: 5000000000
    // becomes 4294967295.
    if (!value.is_number_unsigned() &&
        !(value.is_number_integer() && value.get<std::int64_t>() >= 0)) {
        throw RequestError{errors::kInvalidParams, "\"" + std::string(*std::prev(path.end())) +
                                                       "\" must be a number from 0"};
    }
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(value.get<std::uint64_t>(), 0xFFFFFFFF));
}

Position PositionOf(const Json& json) {
    // A missing or non-object position reaches NumberOf as null, which throws for "line".
    return {NumberOf(json, {"line"}), NumberOf(json, {"character"})};
}

}  // namespace

Server::Server(Connection& connection) : m_connection(connection) {}

int Server::Run() {
    while (!m_exit) {
        // Compiling waits until no change is queued, so a burst of didChange messages costs one
        // compilation. It also waits for Running, so nothing compiles before initialize. The
        // continue checks m_exit again before reading.
        if (m_dirty && m_state == State::Running && !m_connection.ChangeWaiting()) {
            Analyze();
            continue;
        }
        Incoming in = m_connection.Next();
        switch (in.kind) {
            case Incoming::Kind::End:
                // Input closed: status 0 only if shutdown came first.
                return m_state == State::ShuttingDown ? 0 : 1;
            case Incoming::Kind::Fault:
                Fail(nullptr, in.code, in.words);
                break;
            case Incoming::Kind::Message:
                Handle(in.message);
                break;
        }
    }
    // Set only by Exit, so the loop can end here only after an exit notification.
    return *m_exit;
}

void Server::Handle(const Json& message) {
    if (!message.is_object()) {
        Fail(nullptr, errors::kInvalidRequest, "a message must be a JSON object");
        return;
    }
    const auto method = message.find("method");
    const auto id = message.find("id");
    const bool hasId = id != message.end();
    if (hasId && !id->is_string() && !id->is_number_integer()) {
        Fail(nullptr, errors::kInvalidRequest, "a request's id must be a number or a string");
        return;
    }
    if (method == message.end()) {
        // Has an id and a result or error but no method, so it is an answer to a request of ours
        // and is dropped.
        if (hasId && (message.contains("result") || message.contains("error"))) {
            return;  // an answer to a request of ours: none is waited for
        }
        Fail(hasId ? *id : Json(nullptr), errors::kInvalidRequest, "a message without a method");
        return;
    }
    if (!method->is_string()) {
        Fail(hasId ? *id : Json(nullptr), errors::kInvalidRequest, "\"method\" must be a string");
        return;
    }
    const std::string& name = method->get_ref<const std::string&>();
    // A missing params becomes an empty object, so the handlers' Member lookups find null rather
    // than failing on a non-object.
    const Json params = message.value("params", Json::object());
    if (hasId) {
        Request(*id, name, params);
        return;
    }
    if (m_state == State::Starting && name != "exit") {
        return;  // the protocol drops notifications before initialize
    }
    // After shutdown only exit is acted on.
    if (m_state == State::ShuttingDown && name != "exit") {
        return;
    }
    // Unknown notifications fall through and are ignored. A notification's errors are swallowed
    // because none may be answered.
    for (const NotificationRow& row : kNotifications) {
        if (row.method == name) {
            try {
                (this->*row.handler)(params);
            } catch (const RequestError&) {
                // A notification gets no answer: a malformed one changes nothing.
            } catch (const Json::exception&) {
            }
            return;
        }
    }
    // Other notifications ("$/setTrace", "$/progress" ...) need nothing of this server.
}

void Server::Request(const Json& id, const std::string& method, const Json& params) {
    // The order matters. Before initialize everything except initialize is refused. A second
    // initialize is refused. After shutdown every request is refused, including another shutdown.
    if (m_state == State::Starting && method != "initialize") {
        Fail(id, errors::kServerNotInitialized, "the server is not initialized yet");
        return;
    }
    if (m_state != State::Starting && method == "initialize") {
        Fail(id, errors::kInvalidRequest, "the server is initialized already");
        return;
    }
    if (m_state == State::ShuttingDown) {
        Fail(id, errors::kInvalidRequest, "the server is shutting down");
        return;
    }
    const RequestRow* row = nullptr;
    for (const RequestRow& candidate : kRequests) {
        if (candidate.method == method) {
            row = &candidate;
        }
    }
    if (row == nullptr) {
        Fail(id, errors::kMethodNotFound, "the server does not answer \"" + method + "\"");
        return;
    }
    // Checked before and again after Fresh, because the Connection reads on its own thread and a
    // cancellation can arrive while the compilation runs.
    if (m_connection.Cancelled(id)) {
        Fail(id, errors::kRequestCancelled, "cancelled");
        return;
    }
    try {
        if (row->needsFiles) {
            Fresh();
            if (m_connection.Cancelled(id)) {
                Fail(id, errors::kRequestCancelled, "cancelled");
                return;
            }
        }
        // A Json::exception from a handler, such as a value of the wrong type, is answered as
        // InvalidParams. Any other std::exception is answered as InternalError.
        Reply(id, (this->*row->handler)(params));
    } catch (const RequestError& error) {
        Fail(id, error.code, error.words);
    } catch (const Json::exception& error) {
        Fail(id, errors::kInvalidParams, error.what());
    } catch (const std::exception& error) {
        Fail(id, errors::kInternalError, error.what());
    }
}

void Server::Reply(const Json& id, Json result) {
    m_connection.Send({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
    // Every answer is followed by telling the Connection that this id has been answered.
    m_connection.Answered(id);
}

void Server::Fail(const Json& id, int code, const std::string& words) {
    m_connection.Send(
        {{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", words}}}});
    // A fault or a malformed message has a null id, so there is no request to mark as answered.
    if (!id.is_null()) {
        m_connection.Answered(id);
    }
}

// ---- Lifecycle

Json Server::Initialize(const Json& params) {
    const Json& capabilities = Member(params, {"capabilities"});
    const Json& encodings = Member(capabilities, {"general", "positionEncodings"});
    // Prefers UTF-8, then UTF-32, and otherwise uses UTF-16, the protocol's default. Positions in
    // and out are then counted in the chosen encoding.
    m_client.encoding = Offers(encodings, "utf-8")    ? Encoding::Utf8
                        : Offers(encodings, "utf-32") ? Encoding::Utf32
                                                      : Encoding::Utf16;
    m_client.markdown =
        Offers(Member(capabilities, {"textDocument", "hover", "contentFormat"}), "markdown");
    // Only a JSON true counts. A missing value or any other type leaves the option off.
    m_client.snippets = Member(capabilities, {"textDocument", "completion", "completionItem",
                                              "snippetSupport"}) == true;
    m_client.hierarchicalSymbols =
        Member(capabilities,
               {"textDocument", "documentSymbol", "hierarchicalDocumentSymbolSupport"}) == true;

    std::vector<std::string> folders;
    // workspaceFolders wins over rootUri, and rootUri over rootPath. rootPath is taken as a plain
    // path, while URIs that PathOfUri cannot turn into a path are skipped.
    const Json& workspaceFolders = Member(params, {"workspaceFolders"});
    if (workspaceFolders.is_array()) {
        for (const Json& folder : workspaceFolders) {
            const Json& uri = Member(folder, {"uri"});
            if (uri.is_string()) {
                if (const auto path = PathOfUri(uri.get<std::string>())) {
                    folders.push_back(*path);
                }
            }
        }
    } else if (const Json& root = Member(params, {"rootUri"}); root.is_string()) {
        if (const auto path = PathOfUri(root.get<std::string>())) {
            folders.push_back(*path);
        }
    } else if (const Json& rootPath = Member(params, {"rootPath"}); rootPath.is_string()) {
        folders.push_back(rootPath.get<std::string>());
    }
    m_workspace.SetFolders(folders);
    m_state = State::Running;
    m_dirty = true;  // the folders' findings are published once initialized

    // Indexed by the cast value of Encoding, so it must follow the order of the enumerators:
    // Utf16, Utf8, Utf32.
    static constexpr std::array<std::string_view, 3> kEncodingNames{"utf-16", "utf-8", "utf-32"};
    // Sync kind 2 is incremental, matching DidChange's handling of ranges. Space, "(" and "," are
    // among the trigger characters that Completion treats specially.
    return {{"capabilities",
             {{"positionEncoding", kEncodingNames[static_cast<std::size_t>(m_client.encoding)]},
              {"textDocumentSync",
               {{"openClose", true}, {"change", 2}, {"save", {{"includeText", false}}}}},
              {"hoverProvider", true},
              {"completionProvider", {{"triggerCharacters", {".", "[", " ", "(", ","}}}},
              {"definitionProvider", true},
              {"referencesProvider", true},
              {"documentSymbolProvider", true},
              {"workspaceSymbolProvider", true}}},
            {"serverInfo", {{"name", "hexmonger"}, {"version", HEXMONGER_VERSION}}}};
}

void Server::Initialized(const Json&) {}

Json Server::Shutdown(const Json&) {
    // From here Request refuses everything and Handle drops every notification except exit.
    m_state = State::ShuttingDown;
    return nullptr;
}

void Server::Exit(const Json&) {
    // 0 when shutdown came first, otherwise 1. Run returns it as the exit status.
    m_exit = m_state == State::ShuttingDown ? 0 : 1;
}

// ---- Documents

void Server::DidOpen(const Json& params) {
    // What was published for the file before the editor opened it may have
    // been passed over (eglot drops diagnostics of a file it does not show):
    // the findings are sent again once it is open, even if they are the same.
    m_published.erase(StringOf(params, {"textDocument", "uri"}));
    // A version that is missing or not an integer is stored as 0.
    m_workspace.Open(StringOf(params, {"textDocument", "uri"}),
                     StringOf(params, {"textDocument", "text"}),
                     Member(params, {"textDocument", "version"}).is_number_integer()
                         ? Member(params, {"textDocument", "version"}).get<std::int64_t>()
                         : 0);
    m_dirty = true;
}

void Server::DidChange(const Json& params) {
    // A change with a range replaces only that range, given in the client's encoding, and one
    // without a range replaces the whole text. When Change returns false, m_dirty is left as it
    // was.
    const std::string uri = StringOf(params, {"textDocument", "uri"});
    const Json& changes = Member(params, {"contentChanges"});
    // A missing or non-array contentChanges does nothing.
    if (!changes.is_array()) {
        return;
    }
    std::vector<TextChange> read;
    for (const Json& change : changes) {
        TextChange one;
        one.text = StringOf(change, {"text"});
        if (const Json& range = Member(change, {"range"}); range.is_object()) {
            one.range =
                Range{PositionOf(Member(range, {"start"})), PositionOf(Member(range, {"end"}))};
        }
        read.push_back(std::move(one));
    }
    const Json& version = Member(params, {"textDocument", "version"});
    if (m_workspace.Change(uri, read, version.is_number_integer() ? version.get<std::int64_t>() : 0,
                           m_client.encoding)) {
        m_dirty = true;
    }
}

void Server::DidClose(const Json& params) {
    m_workspace.Close(StringOf(params, {"textDocument", "uri"}));
    m_dirty = true;
}

void Server::FilesChanged(const Json&) {
    m_workspace.Relist();
    m_dirty = true;  // files on disk are read again where they changed
}

// ---- Compiling and publishing

void Server::Analyze() {
    // Freed before the new compilation starts, so peak memory holds one analysis rather than two.
    m_analysis.reset();  // the old one goes first: never two in memory
    m_analysis = m_workspace.Analyze();
    m_dirty = false;
    for (const std::string& notice : m_analysis->notices) {
        // Each distinct notice is shown once for the whole life of the server. Type 2 is a warning
        // in the protocol's message types.
        if (m_noticed.insert(notice).second) {
            m_connection.Send({{"jsonrpc", "2.0"},
                               {"method", "window/showMessage"},
                               {"params", {{"type", 2}, {"message", notice}}}});
        }
    }
    // m_dirty is already false here. The waiting change sets it again, and that later compilation
    // is the one published.
    if (m_connection.ChangeWaiting()) {
        return;  // already stale: the next compilation is published
    }
    Publish();
}

const Analysis& Server::Fresh() {
    // Compiles when something changed or nothing has been compiled yet. Otherwise the last
    // analysis is reused.
    if (m_dirty || !m_analysis) {
        Analyze();
    }
    return *m_analysis;
}

void Server::Publish() {
    // Built fresh from every file of every project and swapped in at the end, so it holds exactly
    // what was last sent for this compilation.
    std::map<std::string, std::string> published;
    for (const auto& project : m_analysis->projects) {
        for (const AnalyzedFile& file : project->files) {
            Json diagnostics = Json::array();
            for (const FileDiagnostic& diagnostic : file.diagnostics) {
                const Range range = file.lines.RangeOf(diagnostic.span, m_client.encoding);
                diagnostics.push_back(
                    {{"range",
                      {{"start",
                        {{"line", range.start.line}, {"character", range.start.character}}},
                       {"end", {{"line", range.end.line}, {"character", range.end.character}}}}},
                     {"severity", static_cast<int>(diagnostic.severity)},
                     {"source", "hexmonger"},
                     {"message", diagnostic.message}});
            }
            // Serialized with replace, so invalid UTF-8 in a message cannot throw. The text is
            // what the next Publish compares against.
            std::string text = diagnostics.dump(-1, ' ', false, Json::error_handler_t::replace);
            const auto before = m_published.find(file.uri);
            // A file never sent before is skipped when it has no findings. For example, a new
            // clean file sends nothing, while one that had two findings and now has none sends an
            // empty list.
            const bool same =
                before == m_published.end() ? diagnostics.empty() : before->second == text;
            if (!same) {
                Json params = {{"uri", file.uri}, {"diagnostics", std::move(diagnostics)}};
                if (const Document* document = m_workspace.FindDocument(file.uri)) {
                    // The version is attached only for documents the editor has open.
                    params["version"] = document->version;
                }
                m_connection.Send({{"jsonrpc", "2.0"},
                                   {"method", "textDocument/publishDiagnostics"},
                                   {"params", params}});
            }
            published[file.uri] = std::move(text);
        }
    }
    // Files no longer compiled (closed lone files, removed ones) lose their findings.
    for (const auto& [uri, text] : m_published) {
        // A file that dropped out of the compilation is cleared only if its last list was not
        // already empty ("[]").
        if (!published.contains(uri) && text != "[]") {
            m_connection.Send({{"jsonrpc", "2.0"},
                               {"method", "textDocument/publishDiagnostics"},
                               {"params", {{"uri", uri}, {"diagnostics", Json::array()}}}});
        }
    }
    m_published = std::move(published);
}

// ---- Requests on files

Analysis::Found Server::FileOf(const Json& params) {
    // FindUri leaves file null when the URI is in no compiled project, and callers check for that.
    return m_analysis->FindUri(StringOf(params, {"textDocument", "uri"}));
}

std::optional<std::pair<Analysis::Found, std::size_t>> Server::At(const Json& params) {
    const Analysis::Found found = FileOf(params);
    if (found.file == nullptr) {
        return std::nullopt;
    }
    const Position position = PositionOf(Member(params, {"position"}));
    // Turns the line and character, counted in the client's encoding, into a byte offset for the
    // feature functions.
    return std::make_pair(found, found.file->lines.OffsetOf(position, m_client.encoding));
}

Json Server::OnHover(const Json& params) {
    const auto at = At(params);
    // An unknown file gives a null hover. References and document symbols answer an empty array
    // instead.
    return at ? Hover(at->first, at->second, m_client) : Json(nullptr);
}

Json Server::OnCompletion(const Json& params) {
    const auto at = At(params);
    if (!at) {
        return nullptr;
    }
    const Json& trigger = Member(params, {"context", "triggerCharacter"});
    return Completion(at->first, at->second, m_client,
                      trigger.is_string() ? trigger.get<std::string>() : std::string());
}

Json Server::OnDefinition(const Json& params) {
    const auto at = At(params);
    return at ? Definition(at->first, at->second, m_client) : Json(nullptr);
}

Json Server::OnReferences(const Json& params) {
    const auto at = At(params);
    if (!at) {
        return Json::array();
    }
    return References(at->first, at->second,
                      Member(params, {"context", "includeDeclaration"}) == true, m_client);
}

Json Server::OnDocumentSymbol(const Json& params) {
    const Analysis::Found found = FileOf(params);
    return found.file != nullptr ? DocumentSymbols(found, m_client) : Json(Json::array());
}

Json Server::OnWorkspaceSymbol(const Json& params) {
    const Json& query = Member(params, {"query"});
    // A missing or non-string query is passed as an empty string.
    return WorkspaceSymbols(*m_analysis,
                            query.is_string() ? query.get<std::string>() : std::string(), m_client);
}

}  // namespace hexmonger::lsp
