#pragma once

// Messages of the Language Server Protocol as they travel: a header of
// "Name: value" lines, "Content-Length" among them, an empty line, then that
// many bytes of JSON. The reader never trusts a sender: a message longer
// than the limit is passed over without being held, one whose JSON cannot
// be read or nests too deep is an error to answer, a header that is not one
// is passed over until the next "Content-Length", and a message whose JSON
// ends before its given length ends there (what follows is read as the next
// header), so that a wrong length costs one message at the most.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hexmonger::lsp {

using Json = nlohmann::json;

/** Where the reader's bytes come from. */
class ByteSource {
public:
    virtual ~ByteSource() = default;
    /** The next byte (0..255); -1 at the end. Blocks until a byte comes or the end. */
    virtual int Get() = 0;
};

/** Standard input, or any stdio stream: its buffer passes the bytes, so a byte costs little. */
class FileSource : public ByteSource {
public:
    explicit FileSource(std::FILE* file) : m_file(file) {}
    int Get() override;

private:
    std::FILE* m_file;
};

/** A text held whole, for tests. */
class StringSource : public ByteSource {
public:
    explicit StringSource(std::string text) : m_text(std::move(text)) {}
    int Get() override {
        return m_at < m_text.size() ? static_cast<unsigned char>(m_text[m_at++]) : -1;
    }

private:
    std::string m_text;
    std::size_t m_at = 0;
};

/** The longest message read: a whole text of several megabytes fits many times over. */
inline constexpr std::size_t kMessageLimit = 16 * 1024 * 1024;
/** The deepest nesting of arrays and objects read; the protocol's messages need a few. */
inline constexpr int kDepthLimit = 256;

/** JSON-RPC's error codes, and the protocol's own. */
namespace errors {
inline constexpr int kParseError = -32700;
inline constexpr int kInvalidRequest = -32600;
inline constexpr int kMethodNotFound = -32601;
inline constexpr int kInvalidParams = -32602;
inline constexpr int kInternalError = -32603;
inline constexpr int kServerNotInitialized = -32002;
inline constexpr int kRequestCancelled = -32800;
inline constexpr int kContentModified = -32801;
}  // namespace errors

/** What the reader gives: a message, a fault to answer (with no id: none could be read), or the
 * end. */
struct Incoming {
    enum class Kind { Message, Fault, End };
    Kind kind = Kind::End;
    Json message;       // Message
    int code = 0;       // Fault: the error code
    std::string words;  // Fault: what was wrong
};

class MessageReader {
public:
    explicit MessageReader(ByteSource& source, std::size_t limit = kMessageLimit)
        : m_source(source), m_limit(limit) {}

    /** The next message, or the fault of the next one, or the end of the input. */
    Incoming Next();

private:
    // The value of Content-Length from the next header; none at the end.
    // -1 when the header gave none that can be read, with the reason in `why`.
    bool ReadHeader(long long& length, std::string& why);
    // Bytes of the body up to `length`, or up to the end of its JSON value.
    bool ReadBody(std::size_t length, std::string& body, bool& tooDeep);
    void Skip(std::size_t length);

    ByteSource& m_source;
    std::size_t m_limit;
};

/** The bytes of a message as they are sent: its header and its JSON. */
std::string Frame(const Json& message);

}  // namespace hexmonger::lsp
