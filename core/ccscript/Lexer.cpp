#include "core/ccscript/Lexer.h"

#include <array>
#include <cstdio>
#include <limits>
#include <utility>

namespace hexmonger::ccscript {

namespace {

using explain::Span;

constexpr bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsAlnum(char c) {
    return IsAlpha(c) || IsDigit(c);
}
constexpr bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

struct Keyword {
    std::string_view word;
    Token token;
};

// The compiler's keywords (Lexer::Init).
constexpr std::array<Keyword, 19> kKeywords{{
    {"if", Token::If},
    {"else", Token::Else},
    {"menu", Token::Menu},
    {"default", Token::Default},
    {"define", Token::Define},
    {"command", Token::Command},
    {"or", Token::Or},
    {"and", Token::And},
    {"not", Token::Not},
    {"flag", Token::Flag},
    {"byte", Token::Byte},
    {"short", Token::Short},
    {"long", Token::Long},
    {"ROM", Token::Rom},
    {"ROMTBL", Token::RomTable},
    {"import", Token::Import},
    {"insertbin", Token::InsertBin},
    {"count", Token::Count},
    {"setcount", Token::SetCount},
}};

Lexeme Made(Token token, Span span) {
    Lexeme lexeme;
    lexeme.token = token;
    lexeme.span = span;
    return lexeme;
}

enum class StringEnd : std::uint8_t { Closed, EndOfText, NewLine };

struct ScannedString {
    std::size_t stop = 0;  // the closing quote, or where the string broke off
    StringEnd end = StringEnd::Closed;
    bool escaped = false;
};

// The body of a string literal from `at` (just past its opening quote), as
// Lexer::LexStringLiteral reads it. Its quirks stand: after \" or \\ the
// character that follows is taken as it is, whatever it is (a quote, a line
// break); any other escape drops the character after the backslash.
ScannedString ScanStringBody(std::string_view text, std::size_t at, std::size_t end,
                             StringContents* out, DiagnosticSink* sink) {
    ScannedString scanned;
    if (out == nullptr) {
        // Most of a string is plain characters: passed over at once.
        static constexpr auto kStops = [] {
            std::array<bool, 256> stops{};
            stops['"'] = stops['\\'] = stops['\n'] = stops['\0'] = true;
            return stops;
        }();
        while (at < end && !kStops[static_cast<unsigned char>(text[at])]) {
            ++at;
        }
    }
    const auto current = [&] { return at < end ? text[at] : '\0'; };
    const auto add = [&](char c, std::size_t begin, std::size_t stop) {
        if (out != nullptr) {
            out->chars.push_back(c);
            out->places.push_back(static_cast<std::uint32_t>(begin));
            out->ends.push_back(static_cast<std::uint32_t>(stop));
        }
    };
    for (;;) {
        const char c = current();
        if (c == '"') {
            scanned.stop = at;
            return scanned;
        }
        if (c == '\0') {
            scanned.stop = at;
            scanned.end = StringEnd::EndOfText;
            return scanned;
        }
        if (c == '\n') {
            scanned.stop = at;
            scanned.end = StringEnd::NewLine;
            return scanned;
        }
        if (c != '\\') {
            add(c, at, at + 1);
            ++at;
            continue;
        }
        scanned.escaped = true;
        const std::size_t backslash = at;
        ++at;
        const char escaped = current();
        if (escaped == '"' || escaped == '\\') {
            ++at;
            add(escaped, backslash, at);
            // The character after the escape goes in as it stands.
            if (at < end) {
                add(current(), at, at + 1);
                ++at;
            } else {
                add('\0', at, at);
            }
            continue;
        }
        const std::size_t dropped = at < end ? at + 1 : at;
        // The compiler drops one byte: of a character of several, the rest
        // stay, each a letter, placed at the whole character.
        std::size_t characterEnd = dropped;
        while (characterEnd < end && (static_cast<unsigned char>(text[characterEnd]) & 0xC0) == 0x80) {
            ++characterEnd;
        }
        if (sink != nullptr) {
            sink->Warning({backslash, characterEnd},
                          "only \\\" and \\\\ are escapes in a string; the backslash and the "
                          "character after it are left out",
                          "unrecognized escape character ignored");
        }
        for (at = dropped; at < characterEnd; ++at) {
            add(text[at], dropped - 1, characterEnd);
        }
    }
}

}  // namespace

std::string_view TokenName(Token token) {
    // Lexer::SymbolToString
    switch (token) {
        case Token::End:
            return "end of file";
        case Token::Identifier:
            return "identifier";
        case Token::Number:
            return "int literal";
        case Token::String:
            return "string literal";
        case Token::Define:
            return "define";
        case Token::Flag:
            return "flag";
        case Token::If:
            return "if";
        case Token::Else:
            return "else";
        case Token::Menu:
            return "menu";
        case Token::Default:
            return "default";
        case Token::Command:
            return "command";
        case Token::And:
            return "and";
        case Token::Or:
            return "or";
        case Token::Not:
            return "not";
        case Token::Byte:
            return "byte";
        case Token::Short:
            return "short";
        case Token::Long:
            return "long";
        case Token::Rom:
            return "ROM";
        case Token::RomTable:
            return "ROMTBL";
        case Token::Import:
            return "import";
        case Token::InsertBin:
            return "insertbin";
        case Token::Count:
            return "count";
        case Token::SetCount:
            return "setcount";
        case Token::LeftParen:
            return "(";
        case Token::RightParen:
            return ")";
        case Token::LeftBrace:
            return "{";
        case Token::RightBrace:
            return "}";
        case Token::LeftBracket:
            return "[";
        case Token::RightBracket:
            return "]";
        case Token::Period:
            return ".";
        case Token::Colon:
            return ":";
        case Token::Comma:
            return ",";
        case Token::Equals:
            return "=";
        case Token::Error:
            break;
    }
    return "INVALID SYMBOL";
}

StringContents ReadStringContents(std::string_view text, Span contents) {
    StringContents out;
    ScanStringBody(text, contents.begin, contents.end, &out, nullptr);
    return out;
}

Lexer::Lexer(std::string_view text, DiagnosticSink& sink, std::size_t begin, std::size_t end)
    : m_text(text), m_sink(sink), m_end(std::min(end, text.size())), m_next(begin) {
    Advance();
}

void Lexer::JumpTo(std::size_t position) {
    m_next = position;
    Advance();
}

void Lexer::Advance() {
    if (m_next < m_end) {
        m_current = m_text[m_next++];
        // A NUL ends the compiler's reading as the end of the file does.
        if (m_current == '\0') {
            m_end = m_next - 1;
        }
    } else {
        m_current = '\0';
        m_next = m_end + 1;
    }
}

Lexeme Lexer::Next() {
    if (m_peeked && m_peekFrom == m_next) {
        // The token looked at ahead is the next one: it is not scanned again.
        m_peeked = false;
        m_next = m_peekTo;
        m_current = m_peekCurrent;
        return m_peek;
    }
    return Scan();
}

Token Lexer::Peek() {
    const std::size_t next = m_next;
    const char current = m_current;
    const Lexeme lexeme = Scan();
    if (lexeme.token != Token::Error) {
        m_peeked = true;
        m_peek = lexeme;
        m_peekFrom = next;
        m_peekTo = m_next;
        m_peekCurrent = m_current;
        m_next = next;
        m_current = current;
    }
    return lexeme.token;
}

StringContents Lexer::StringOf(const Lexeme& lexeme) const {
    return ReadStringContents(m_text, lexeme.contents);
}

// Lexer::LexSymbol
Lexeme Lexer::Scan() {
    for (;;) {
        const std::size_t at = m_next - 1;  // where m_current stands
        switch (m_current) {
            case '\0':
                return Made(Token::End, {m_end, m_end});
            case '\t':
            case '\r':
            case ' ':
            case '\n': {
                std::size_t pos = at + 1;
                while (pos < m_end && (m_text[pos] == ' ' || m_text[pos] == '\t' ||
                                       m_text[pos] == '\n' || m_text[pos] == '\r')) {
                    ++pos;
                }
                JumpTo(pos);
                continue;
            }
            case '/':
                Advance();
                if (m_current == '/') {
                    const std::size_t line = m_text.substr(0, m_end).find('\n', at + 2);
                    JumpTo(line == std::string_view::npos ? m_end : line);
                    continue;
                }
                if (m_current == '*') {
                    if (!SkipBlockComment(at)) {
                        return Made(Token::Error, {at, m_end});
                    }
                    continue;
                }
                // The character after the slash is read afresh.
                m_sink.Error({at, at + 1},
                             "a “/” outside a string and not opening a comment is no CCScript "
                             "(inside a string it is a pause)",
                             "unexpected character '/'");
                continue;
            case '!':
            case '~': {
                const char kind = m_current;
                Advance();
                if (m_current != '"') {
                    m_sink.Error({at, at + 1},
                                 std::string("a “") + kind + "” must stand right before a string",
                                 "string expected");
                    return Made(Token::Error, {at, at + 1});
                }
                Advance();
                return ScanString(at, kind);
            }
            case '"':
                Advance();
                return ScanString(at, ' ');
            case '=':
                Advance();
                return Made(Token::Equals, {at, at + 1});
            case '(':
                Advance();
                return Made(Token::LeftParen, {at, at + 1});
            case ')':
                Advance();
                return Made(Token::RightParen, {at, at + 1});
            case '{':
                Advance();
                return Made(Token::LeftBrace, {at, at + 1});
            case '}':
                Advance();
                return Made(Token::RightBrace, {at, at + 1});
            case '[':
                Advance();
                return Made(Token::LeftBracket, {at, at + 1});
            case ']':
                Advance();
                return Made(Token::RightBracket, {at, at + 1});
            case '.':
                Advance();
                return Made(Token::Period, {at, at + 1});
            case ',':
                Advance();
                return Made(Token::Comma, {at, at + 1});
            case ':':
                Advance();
                return Made(Token::Colon, {at, at + 1});
            default: {
                if (IsAlpha(m_current) || m_current == '_') {
                    return ScanIdentifier(at);
                }
                if (IsDigit(m_current) || m_current == '-') {
                    return ScanNumber(at);
                }
                const std::size_t stop = CharacterEnd(at);
                UnexpectedCharacter(m_current, {at, stop});
                for (std::size_t i = at; i < stop; ++i) {
                    Advance();
                }
                continue;
            }
        }
    }
}

// Lexer::LexBlockComment; `open` is the "/*", m_current its "*".
bool Lexer::SkipBlockComment(std::size_t open) {
    Advance();
    for (;;) {
        switch (m_current) {
            case '*':
                Advance();
                if (m_current == '/') {
                    Advance();
                    return true;
                }
                continue;
            case '\0': {
                const std::size_t where = m_end;
                m_sink.Error({where, where},
                             "the comment opened by “/*” at " + std::to_string(open) +
                                 " never ends: everything after it is comment",
                             "unexpected end of file in comment");
                return false;
            }
            default:
                Advance();
        }
    }
}

// Lexer::LexStringLiteral; m_current is the first character after the quote.
Lexeme Lexer::ScanString(std::size_t open, char kind) {
    const std::size_t first = m_next - 1;
    const ScannedString scanned = ScanStringBody(m_text, first, m_end, nullptr, &m_sink);
    // Continue the scanner where the string's reading stopped.
    m_next = scanned.stop;
    Advance();
    Lexeme lexeme;
    lexeme.stringKind = kind;
    lexeme.escaped = scanned.escaped;
    lexeme.contents = {first, scanned.stop};
    switch (scanned.end) {
        case StringEnd::Closed:
            Advance();  // past the closing quote
            lexeme.token = Token::String;
            lexeme.span = {open, scanned.stop + 1};
            return lexeme;
        case StringEnd::EndOfText:
            m_sink.Error({open, open + 1}, "this string has no closing quote before the file ends",
                         "unexpected end of file in string literal");
            break;
        case StringEnd::NewLine:
            // The line break stays to be read, as the compiler leaves it.
            m_sink.Error({open, open + 1},
                         "this string has no closing quote on its line (a string cannot go on "
                         "to the next line)",
                         "newline in string");
            break;
    }
    lexeme.token = Token::Error;
    lexeme.span = {open, scanned.stop};
    return lexeme;
}

// Lexer::LexIdentifier
Lexeme Lexer::ScanIdentifier(std::size_t begin) {
    std::size_t end = begin + 1;
    while (end < m_end && (IsAlnum(m_text[end]) || m_text[end] == '_')) {
        ++end;
    }
    JumpTo(end);
    const std::string_view word = m_text.substr(begin, end - begin);
    if (word.size() < 2 || word.size() > 9) {  // no keyword is shorter or longer
        return Made(Token::Identifier, {begin, end});
    }
    // Most names are no keyword: those whose first letter begins none go at once.
    static constexpr auto kFirstLetters = [] {
        std::array<bool, 256> letters{};
        for (const Keyword& keyword : kKeywords) {
            letters[static_cast<unsigned char>(keyword.word[0])] = true;
        }
        return letters;
    }();
    if (!kFirstLetters[static_cast<unsigned char>(word[0])]) {
        return Made(Token::Identifier, {begin, end});
    }
    for (const Keyword& keyword : kKeywords) {
        if (keyword.word == word) {
            return Made(keyword.token, {begin, end});
        }
    }
    return Made(Token::Identifier, {begin, end});
}

// Where the character that begins at `at` ends: after its UTF-8
// continuation bytes, which the compiler reads as characters of their own.
std::size_t Lexer::CharacterEnd(std::size_t at) const {
    std::size_t stop = at + 1;
    while (stop < m_end && (static_cast<unsigned char>(m_text[stop]) & 0xC0) == 0x80) {
        ++stop;
    }
    return stop;
}

void Lexer::UnexpectedCharacter(char byte, Span span) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned>(static_cast<unsigned char>(byte)));
    // Editors on Windows may begin a UTF-8 file with the mark; the compiler
    // reads its bytes as characters, and stops at the first.
    const bool byteOrderMark = span.begin == 0 && m_text.starts_with("\xEF\xBB\xBF");
    m_sink.Error(span,
                 byteOrderMark ? "a byte-order mark (EF BB BF), which the compiler does not read: "
                                 "save the file as UTF-8 without one"
                               : "this character has no meaning in CCScript outside a string or "
                                 "comment",
                 std::string("unexpected character 0x") + hex);
}

// Lexer::LexNumber. A "-" takes the character after it as the number's first
// digit, whatever it is; a number that cannot be read is capped.
Lexeme Lexer::ScanNumber(std::size_t begin) {
    bool negate = false;
    char first = m_current;
    if (first == '-') {
        negate = true;
        Advance();
        first = m_current;
    }
    Advance();
    std::string digits(1, first);
    int radix = 10;
    if (first == '0' && (m_current == 'x' || m_current == 'X')) {
        radix = 16;
        digits += m_current;
        Advance();
        while (IsHexDigit(m_current)) {
            digits += m_current;
            Advance();
        }
    } else {
        while (IsDigit(m_current)) {
            digits += m_current;
            Advance();
        }
    }
    std::size_t end = std::min(m_next - 1, m_end);
    if (IsAlnum(m_current)) {
        // The suffix is not taken: it is read next, as a name of its own.
        m_sink.Error({begin, end + 1},
                     "a number runs straight into letters or digits that cannot belong to it",
                     "number has invalid suffix");
    }
    if (negate && begin + 1 < m_end &&
        (static_cast<unsigned char>(m_text[begin + 1]) & 0xC0) == 0xC0 &&
        CharacterEnd(begin + 1) > end) {
        // "-é": the "-" took the first byte of a character as its digit, and
        // the compiler stops at the next byte, unexpected. The number is the
        // whole character, the fault at its end: nothing found stands inside
        // a character.
        const std::size_t stop = CharacterEnd(begin + 1);
        const char next = m_current;
        while (m_next - 1 < stop) {
            Advance();  // on to the character after this one
        }
        UnexpectedCharacter(next, {stop, stop});
        end = stop;
    }
    // What `stringstream >> setbase(radix) >> unsigned` makes of the
    // characters taken: blanks skipped, a sign, then digits (after "0x" for
    // a hexadecimal number); nothing readable, or more than 32 bits, fails.
    std::size_t i = 0;
    while (i < digits.size() && (digits[i] == ' ' || digits[i] == '\t')) {
        ++i;
    }
    bool minus = false;
    if (i < digits.size() && (digits[i] == '+' || digits[i] == '-')) {
        minus = digits[i] == '-';
        ++i;
    }
    if (radix == 16 && i + 1 < digits.size() && digits[i] == '0' &&
        (digits[i + 1] == 'x' || digits[i + 1] == 'X')) {
        i += 2;
    }
    std::uint64_t value = 0;
    bool failed = false;
    bool any = false;
    for (; i < digits.size(); ++i) {
        const char c = digits[i];
        if (!(radix == 16 ? IsHexDigit(c) : IsDigit(c))) {
            break;
        }
        const int d = IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
        any = true;
        value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(d);
        if (value > std::numeric_limits<std::uint32_t>::max()) {
            failed = true;
            break;
        }
    }
    if (!any) {
        failed = true;
    }
    if (minus) {
        value = (0u - static_cast<std::uint32_t>(value)) & 0xFFFFFFFFu;
    }
    if (failed) {
        m_sink.Warning({begin, end},
                       "this is no number the compiler can read; it writes FFFFFFFF in its place",
                       "integer constant capped at 0xffffffff");
        value = 0xFFFFFFFF;
    }
    std::uint32_t number = static_cast<std::uint32_t>(value);
    if (negate) {
        number = 0u - number;
    }
    Lexeme lexeme = Made(Token::Number, {begin, end});
    lexeme.number = static_cast<std::int32_t>(number);
    return lexeme;
}

}  // namespace hexmonger::ccscript
