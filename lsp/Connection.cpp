/*
 * A reader thread, started as the connection is built, takes each message from the source and
 * queues it under the mutex. Cancel requests are never queued; only their id's JSON text is kept.
 * Next hands the queued messages out in order and blocks while none is there. Once the end is
 * read, the thread stops and WaitForEnd returns. Send frames each answer onto the output.
 */
#include "lsp/Connection.h"

#include <algorithm>

namespace hexmonger::lsp {

namespace {

// The method a message names; empty for what names none (or names it wrongly).
std::string_view MethodOf(const Incoming& in) {
    if (in.kind != Incoming::Kind::Message || !in.message.is_object()) {
        return {};
    }
    const auto method = in.message.find("method");
    if (method == in.message.end() || !method->is_string()) {
        return {};
    }
    return method->get_ref<const std::string&>();
}

bool ChangesDocuments(const Incoming& in) {
    const std::string_view name = MethodOf(in);
    return name == "textDocument/didChange" || name == "textDocument/didOpen" ||
           name == "textDocument/didClose" || name == "textDocument/didSave" ||
           name == "workspace/didChangeWatchedFiles";
}

}  // namespace

Connection::Connection(ByteSource& source, std::FILE* out)
    : m_source(source), m_out(out), m_reader([this] { Read(); }) {}

Connection::~Connection() {
    // The reader may wait on standard input forever: it is let go, and ends with the process.
    if (m_reader.joinable()) {
        std::unique_lock lock(m_mutex);
        // m_ended is set just before the reader returns, so joining then cannot wait on input; the
        // lock is dropped first so the thread's own unlock is never held up.
        if (m_ended) {
            lock.unlock();
            m_reader.join();
        } else {
            m_reader.detach();
        }
    }
}

void Connection::Read() {
    MessageReader reader(m_source);
    for (;;) {
        Incoming in = reader.Next();
        // Taken only after Next returns, so a read that blocks never holds the mutex.
        std::lock_guard lock(m_mutex);
        if (MethodOf(in) == "$/cancelRequest") {
            const Json& params = in.message.value("params", Json::object());
            if (params.is_object() && params.contains("id")) {
                // The id is kept as its JSON text, so 7 and "7" count as different requests.
                m_cancelled.insert(params["id"].dump());
            }
            continue;
        }
        const bool end = in.kind == Incoming::Kind::End;
        m_queue.push_back(std::move(in));
        m_arrived.notify_all();
        // After the end nothing more is read; m_ended wakes WaitForEnd and lets the destructor
        // join.
        if (end) {
            m_ended = true;
            return;
        }
    }
}

Incoming Connection::Next() {
    std::unique_lock lock(m_mutex);
    m_arrived.wait(lock, [this] { return !m_queue.empty(); });
    Incoming in = std::move(m_queue.front());
    if (in.kind != Incoming::Kind::End) {
        m_queue.pop_front();  // the end stays, for every later call
    }
    return in;
}

bool Connection::ChangeWaiting() {
    std::lock_guard lock(m_mutex);
    return std::any_of(m_queue.begin(), m_queue.end(), ChangesDocuments);
}

bool Connection::Cancelled(const Json& id) {
    std::lock_guard lock(m_mutex);
    return m_cancelled.contains(id.dump());
}

void Connection::Answered(const Json& id) {
    std::lock_guard lock(m_mutex);
    m_cancelled.erase(id.dump());
}

void Connection::WaitForEnd() {
    std::unique_lock lock(m_mutex);
    m_arrived.wait(lock, [this] { return m_ended; });
}

void Connection::Send(const Json& message) {
    const std::string framed = Frame(message);
    std::fwrite(framed.data(), 1, framed.size(), m_out);
    // Flushed at once, so each message is written out before Send returns.
    std::fflush(m_out);
}

}  // namespace hexmonger::lsp
