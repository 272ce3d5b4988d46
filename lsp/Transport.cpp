#include "lsp/Transport.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace hexmonger::lsp {

namespace {

constexpr std::string_view kLengthHeader = "content-length:";
// A header line is kept up to this length; of a longer one (no header, but
// perhaps the rest of a message whose length was given short) only its end,
// where the next real header would begin.
constexpr std::size_t kLineKept = 4096;

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

int FileSource::Get() {
    const int c = std::getc(m_file);
    return c == EOF ? -1 : c;
}

bool MessageReader::ReadHeader(long long& length, std::string& why) {
    length = -1;
    bool any = false;  // a line that is not blank was read
    std::string line;
    for (;;) {
        const int c = m_source.Get();
        if (c < 0) {
            return false;
        }
        if (c != '\n') {
            line += static_cast<char>(c);
            if (line.size() > kLineKept) {
                line.erase(0, line.size() - 64);
            }
            continue;
        }
        const std::string_view text = Trimmed(line);
        if (text.empty()) {
            if (any) {
                if (length < 0 && why.empty()) {
                    why = "a message without a Content-Length header";
                }
                return true;
            }
            line.clear();
            continue;  // blank lines before a header are passed over
        }
        any = true;
        const std::string lower = Lower(text);
        const std::size_t at = lower.find(kLengthHeader);
        if (at != std::string::npos) {
            // Taken even after bytes that are no header: the rest of a
            // message that said it was shorter than it is.
            const std::string_view value =
                Trimmed(std::string_view(lower).substr(at + kLengthHeader.size()));
            long long parsed = -1;
            const auto [end, error] =
                std::from_chars(value.data(), value.data() + value.size(), parsed);
            if (error != std::errc() || end != value.data() + value.size() || parsed < 0) {
                why = "a Content-Length of \"" + std::string(value.substr(0, 40)) +
                      "\", not a number of bytes";
                length = -1;
            } else {
                why.clear();
                length = parsed;
            }
        }
        line.clear();
    }
}

bool MessageReader::ReadBody(std::size_t length, std::string& body, bool& tooDeep) {
    body.clear();
    body.reserve(length);
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    bool started = false;  // the value's first character has come
    bool structured = false;
    while (body.size() < length) {
        const int c = m_source.Get();
        if (c < 0) {
            return false;
        }
        body += static_cast<char>(c);
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (!started && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
            continue;
        }
        if (!started) {
            started = true;
            structured = c == '{' || c == '[';
        }
        if (!structured) {
            continue;  // a bare value: its length decides where it ends
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > kDepthLimit) {
                tooDeep = true;
                Skip(length - body.size());
                return true;
            }
        } else if (c == '}' || c == ']') {
            if (--depth == 0) {
                return true;  // the value is whole: what follows is read as a header
            }
        }
    }
    return true;
}

void MessageReader::Skip(std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (m_source.Get() < 0) {
            return;
        }
    }
}

Incoming MessageReader::Next() {
    Incoming in;
    long long length = -1;
    std::string why;
    if (!ReadHeader(length, why)) {
        return in;  // the end
    }
    in.kind = Incoming::Kind::Fault;
    if (length < 0) {
        in.code = errors::kParseError;
        in.words = why;
        return in;
    }
    if (static_cast<unsigned long long>(length) > m_limit) {
        // Passed over a byte at a time, never held.
        Skip(static_cast<std::size_t>(length));
        in.code = errors::kInvalidRequest;
        in.words = "a message of " + std::to_string(length) +
                   " bytes was passed over unread: " + "the server reads messages of up to " +
                   std::to_string(m_limit) + " bytes";
        return in;
    }
    std::string body;
    bool tooDeep = false;
    if (!ReadBody(static_cast<std::size_t>(length), body, tooDeep)) {
        in.kind = Incoming::Kind::End;  // the input ended inside the message
        return in;
    }
    if (tooDeep) {
        in.code = errors::kParseError;
        in.words = "a message nested more than " + std::to_string(kDepthLimit) + " levels deep";
        return in;
    }
    Json message = Json::parse(body, nullptr, false);
    if (message.is_discarded()) {
        in.code = errors::kParseError;
        in.words = "a message that is not JSON";
        return in;
    }
    in.kind = Incoming::Kind::Message;
    in.message = std::move(message);
    return in;
}

std::string Frame(const Json& message) {
    const std::string body = message.dump(-1, ' ', false, Json::error_handler_t::replace);
    return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

}  // namespace hexmonger::lsp
