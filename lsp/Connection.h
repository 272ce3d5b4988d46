#pragma once

// The server's side of the line: a thread that reads messages as they come
// (so that a cancellation is seen while a request waits or a compilation
// runs), a queue of what it read, and the writer of the answers.

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "lsp/Transport.h"

namespace hexmonger::lsp {

class Connection {
public:
    /** Reads from `source` on a thread of its own; writes whole messages to `out`. */
    Connection(ByteSource& source, std::FILE* out);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /** The next message, fault or end, waiting for it. */
    Incoming Next();
    /** Whether a message is waiting that changes a document (a result for older text would be
     * stale). */
    bool ChangeWaiting();
    /** Whether the request `id` was cancelled by the editor. */
    bool Cancelled(const Json& id);
    /** Forgets a request's cancellation once it is answered. */
    void Answered(const Json& id);
    /** Waits until the reader has read everything (for tests: the order of reading is then fixed).
     */
    void WaitForEnd();

    void Send(const Json& message);

private:
    void Read();

    ByteSource& m_source;
    std::FILE* m_out;
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<Incoming> m_queue;
    std::set<std::string> m_cancelled;  // ids as their JSON text
    bool m_ended = false;
    std::thread m_reader;
};

}  // namespace hexmonger::lsp
