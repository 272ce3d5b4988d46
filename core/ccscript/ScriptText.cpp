#include "core/ccscript/ScriptText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ccscript/CommandTable.h"
#include "core/codetext/ByteText.h"
#include "core/codetext/Utf8.h"
#include "core/explain/GameNames.h"

namespace hexmonger::ccscript {

using explain::Explanation;
using explain::Finding;
using explain::FindingKind;
using explain::Piece;
using explain::PieceKind;
using explain::Span;

namespace {

// How the compiler's pieces are read here: its lexer for the file, and its
// string parser for what stands inside quotes (src/lexer.cpp and
// src/stringparser.cpp of the ccscript_legacy repository).

constexpr bool IsIdentStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
constexpr bool IsIdentChar(char c) {
    return IsIdentStart(c) || (c >= '0' && c <= '9');
}
constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// A name, with the module it is taken from when written "module.name".
std::size_t IdentEnd(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && IsIdentChar(text[end])) {
        ++end;
    }
    while (end + 1 < text.size() && text[end] == '.' && IsIdentStart(text[end + 1])) {
        ++end;
        while (end < text.size() && IsIdentChar(text[end])) {
            ++end;
        }
    }
    return end;
}

// Where a comment that starts at `at` ends; npos for a block comment never closed.
std::size_t CommentEnd(std::string_view text, std::size_t at) {
    if (text[at + 1] == '/') {
        const std::size_t line = text.find('\n', at);
        return line == std::string_view::npos ? text.size() : line;
    }
    const std::size_t close = text.find("*/", at + 2);
    return close == std::string_view::npos ? close : close + 2;
}

bool StartsComment(std::string_view text, std::size_t at) {
    return at + 1 < text.size() && text[at] == '/' && (text[at + 1] == '/' || text[at + 1] == '*');
}

// The letters a string passes to the explainer as they stand: those whose
// code from the compiler (character + 0x30) is the letter the explainer reads,
// and that mean nothing else inside a string.
const std::array<bool, 256> kAsItStands = [] {
    std::array<bool, 256> table{};
    for (int c = 0x20; c < 0x7F; ++c) {
        table[static_cast<std::size_t>(c)] =
            std::string_view("/|[]{}").find(static_cast<char>(c)) == std::string_view::npos &&
            explain::ByteOfLetter(static_cast<char>(c)) == static_cast<std::uint8_t>(c + 0x30);
    }
    return table;
}();

// ---- String literals, as the compiler's lexer takes them.

struct Content {
    std::string_view text;            // the text the string stands in
    std::size_t base = 0;             // where its contents start
    std::size_t length = 0;           // how many characters they hold
    bool escaped = false;             // escapes changed them: see `owned`, `begins` and `ends`
    std::string owned;                // the contents once their escapes are read
    std::vector<std::size_t> begins;  // where each of those characters starts in the text
    std::vector<std::size_t> ends;
    std::size_t close = 0;  // the closing quote; npos when there is none
    std::size_t stop = 0;   // where the string's contents end
    std::vector<Finding> findings;

    std::string_view Chars() const {
        return escaped ? std::string_view(owned) : text.substr(base, length);
    }
    std::size_t Begin(std::size_t i) const { return escaped ? begins[i] : base + i; }
    std::size_t End(std::size_t i) const { return escaped ? ends[i] : base + i + 1; }
};

// The contents of the string whose opening quote is at `open`. The compiler
// takes \" and \\ as the character, then the character after the escape as
// it stands, whatever it is; any other escape it drops with the character
// after it. A line break or the end of the text ends the string unclosed.
Content LexString(std::string_view text, std::size_t open) {
    Content content;
    content.text = text;
    content.base = open + 1;
    std::size_t at = open + 1;
    // Most strings hold no escape: their contents are the text itself, up
    // to the first quote, backslash or line break.
    {
        const std::size_t quote = std::min(text.find('"', at), text.size());
        const std::string_view inside = text.substr(at, quote - at);
        at += std::min({inside.find('\\'), inside.find('\n'), inside.size()});
    }
    content.length = at - content.base;
    if (at >= text.size() || text[at] != '\\') {
        content.stop = at;
        if (at < text.size() && text[at] == '"') {
            content.close = at;
        } else {
            content.close = std::string_view::npos;
            content.findings.push_back({FindingKind::UnendedString, {open, open + 1}});
        }
        return content;
    }
    content.escaped = true;
    const auto add = [&](char c, std::size_t begin, std::size_t end) {
        content.owned.push_back(c);
        content.begins.push_back(begin);
        content.ends.push_back(end);
    };
    for (std::size_t i = content.base; i < at; ++i) {
        add(text[i], i, i + 1);
    }
    for (;;) {
        if (at >= text.size() || text[at] == '\n') {
            content.findings.push_back({FindingKind::UnendedString, {open, open + 1}});
            content.close = std::string_view::npos;
            content.stop = std::min(at, text.size());
            break;
        }
        const char c = text[at];
        if (c == '"') {
            content.close = at;
            content.stop = at;
            break;
        }
        if (c != '\\') {
            add(c, at, at + 1);
            ++at;
            continue;
        }
        if (at + 1 < text.size() && (text[at + 1] == '"' || text[at + 1] == '\\')) {
            add(text[at + 1], at, at + 2);
            at += 2;
            if (at < text.size()) {
                add(text[at], at, at + 1);
                ++at;
            }
            continue;
        }
        // The compiler drops one byte after the backslash; here the whole
        // character goes, so that nothing is left of it but a part.
        const std::size_t end =
            at + 1 < text.size() ? at + 1 + CharacterLength(text, at + 1) : text.size();
        content.findings.push_back({FindingKind::UnknownEscape, {at, end}});
        at = end;
    }
    content.length = content.owned.size();
    return content;
}

// ---- Values of expressions: bytes, some of them a label's address.

struct Value {
    std::vector<std::uint8_t> bytes;
    std::vector<std::pair<std::size_t, std::size_t>> labelRuns;  // [begin, end) in bytes
    bool known = true;

    void Append(const Value& other) {
        if (!other.known) {
            known = false;
        }
        for (const auto& [begin, end] : other.labelRuns) {
            labelRuns.emplace_back(begin + bytes.size(), end + bytes.size());
        }
        bytes.insert(bytes.end(), other.bytes.begin(), other.bytes.end());
    }
};

Value Number(std::uint32_t number) {
    Value value;
    for (int i = 0; i < 4; ++i) {
        value.bytes.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
    }
    return value;
}

Value Unknown() {
    Value value;
    value.known = false;
    return value;
}

// "byte [i] x", "short [i] x", "long [i] x": the i-th unit of x's bytes.
Value Select(const Value& of, std::size_t width, std::size_t index) {
    Value value;
    value.known = of.known;
    const std::size_t begin = index * width;
    bool label = false;
    for (std::size_t i = begin; i < begin + width; ++i) {
        value.bytes.push_back(i < of.bytes.size() ? of.bytes[i] : 0);
        for (const auto& [runBegin, runEnd] : of.labelRuns) {
            label = label || (i >= runBegin && i < runEnd);
        }
    }
    if (label) {
        value.labelRuns.emplace_back(0, width);
    }
    return value;
}

struct Definition {
    std::string_view name;
    std::vector<std::string_view> parameters;
    std::string_view body;
};

using Scope = std::vector<std::pair<std::string_view, Value>>;

// Commands calling commands: how deep, and how many calls one expression may
// make in all, before its bytes count as not known (a definition that calls
// itself, or calls two others that each do).
constexpr int kMaxDepth = 16;
constexpr int kMaxCalls = 256;

}  // namespace

// A run of the text, and what stands for it in the game text handed to the
// explainer: the same characters (Exact), byte codes made from it (Made), or
// a line break the explainer passes over (Script).
enum class SegmentKind : std::uint8_t { Script, Exact, Made };

struct Segment {
    std::size_t tBegin;
    std::size_t sBegin;
    std::size_t sEnd;
    SegmentKind kind;
};

// The reader's working lists. A FindingsReader keeps them from one text to
// the next, so that a check of many files does not ask the system for fresh
// memory (and have every page of it cleared) at each file.
struct ScriptRoom {
    std::string game;  // the game text the explainer reads
    std::vector<Segment> segments;
    std::vector<Span> labelRanges;  // in the game text
    std::vector<Finding> findings;  // the reader's own, in the text's positions
    Explanation gameExplanation;    // the explainer's reading of the game text
};

namespace {

// ---- The reader.

class ScriptReader {
public:
    // `room` is emptied and used; it must outlive the reader.
    ScriptReader(std::string_view text, ScriptRoom& room)
        : m_text(text),
          m_game(room.game),
          m_segments(room.segments),
          m_labelRanges(room.labelRanges),
          m_findings(room.findings),
          m_gameExplanation(room.gameExplanation) {
        m_game.clear();
        m_segments.clear();
        m_labelRanges.clear();
        m_findings.clear();
    }

    Explanation Run() {
        Read();
        return Assemble();
    }

    // Only the findings, in the text's positions and in its order: the
    // pieces need not be put back in the text's positions for them.
    void Findings(std::vector<Finding>& out) {
        Read();
        explain::ExplainInto(m_game, m_gameExplanation);
        const Explanation& game = m_gameExplanation;
        out.clear();
        // The findings come nearly in order: the look-up walks on from the
        // last one, and searches afresh only for one that points back.
        std::size_t cursor = 0;
        std::size_t last = 0;
        for (const Finding& finding : game.findings) {
            if (LabelMakesIt(finding.kind) && OnLabel(finding.span)) {
                continue;
            }
            Finding mapped = finding;
            if (finding.span.begin < last) {
                mapped.span.begin = MapFresh(cursor, finding.span.begin);
            } else {
                mapped.span.begin = Map(cursor, finding.span.begin);
            }
            last = finding.span.begin;
            std::size_t at = cursor;
            mapped.span.end = std::max(mapped.span.begin, Map(at, finding.span.end));
            out.push_back(mapped);
        }
        out.insert(out.end(), m_findings.begin(), m_findings.end());
        std::stable_sort(out.begin(), out.end(), [](const Finding& a, const Finding& b) {
            return a.span.begin < b.span.begin;
        });
    }

private:
    // ---- Emitting the game text.

    void EmitScript(std::size_t begin, std::size_t end) {
        if (begin == end) {
            return;
        }
        if (!m_segments.empty() && m_segments.back().kind == SegmentKind::Script &&
            m_segments.back().sEnd == begin) {
            m_segments.back().sEnd = end;
            return;
        }
        m_segments.push_back({m_game.size(), begin, end, SegmentKind::Script});
        m_game.push_back('\n');
    }

    void EmitExact(std::size_t begin, std::size_t end) {
        if (!m_segments.empty() && m_segments.back().kind == SegmentKind::Exact &&
            m_segments.back().sEnd == begin) {
            m_segments.back().sEnd = end;
        } else {
            m_segments.push_back({m_game.size(), begin, end, SegmentKind::Exact});
        }
        m_game.append(m_text.substr(begin, end - begin));
    }

    void EmitMade(std::size_t begin, std::size_t end, std::string_view made) {
        m_segments.push_back({m_game.size(), begin, end, SegmentKind::Made});
        m_game.append(made);
    }

    // A value's bytes as byte texts, in a bracket of their own or inside the
    // bracket that is open; label addresses are remembered where they stand.
    void EmitValue(std::size_t begin, std::size_t end, const Value& value, bool inBracket) {
        if (value.bytes.empty()) {
            if (inBracket) {
                EmitMade(begin, end, " ");
            } else {
                EmitScript(begin, end);
            }
            return;
        }
        // Byte i stands at 1 + 3i: an opening character, then "XX" and a blank each.
        const std::size_t start = m_game.size() + 1;
        m_segments.push_back({m_game.size(), begin, end, SegmentKind::Made});
        static constexpr char kDigits[] = "0123456789ABCDEF";
        const std::size_t from = m_game.size();
        m_game.resize(from + 3 * value.bytes.size() + 1);
        char* out = m_game.data() + from;
        *out++ = inBracket ? ' ' : '[';
        for (std::size_t i = 0; i < value.bytes.size(); ++i) {
            if (i > 0) {
                *out++ = ' ';
            }
            *out++ = kDigits[value.bytes[i] >> 4];
            *out++ = kDigits[value.bytes[i] & 0x0F];
        }
        *out = inBracket ? ' ' : ']';
        for (const auto& [runBegin, runEnd] : value.labelRuns) {
            m_labelRanges.push_back({start + 3 * runBegin, start + 3 * (runEnd - 1) + 2});
        }
    }

    void Note(FindingKind kind, Span span) { m_findings.push_back({kind, span}); }

    // ---- The text, top level.

    // The game text the explainer is to read, with its segments.
    void Read() {
        // Room for the game text and its segments as a script usually needs
        // them, so that they are not copied over as they grow.
        m_game.reserve(m_text.size() + m_text.size() / 4);
        m_segments.reserve(m_text.size() / 8 + 1);
        Scan(true);
        Scan(false);
    }

    void Scan(bool definitionsOnly) {
        m_definitionsOnly = definitionsOnly;
        // No definition starts after the last "command" in the text, and a
        // text without one has none at all.
        std::size_t stop = m_text.size();
        if (definitionsOnly) {
            // Searched forwards: a search backwards compares at every position.
            std::size_t last = std::string_view::npos;
            for (std::size_t at = m_text.find("command"); at != std::string_view::npos;
                 at = m_text.find("command", at + 1)) {
                last = at;
            }
            stop = last == std::string_view::npos ? 0 : last + 1;
        }
        std::size_t at = 0;
        while (at < stop) {
            at = ReadTop(at);
        }
    }

    std::size_t ReadTop(std::size_t at) {
        const char c = m_text[at];
        if (IsSpace(c)) {
            std::size_t end = at + 1;
            while (end < m_text.size() && IsSpace(m_text[end])) {
                ++end;
            }
            return Script(at, end);
        }
        if (StartsComment(m_text, at)) {
            std::size_t end = CommentEnd(m_text, at);
            if (end == std::string_view::npos) {
                if (!m_definitionsOnly) {
                    Note(FindingKind::UnendedComment, {at, at + 2});
                }
                end = m_text.size();
            }
            return Script(at, end);
        }
        if (c == '"') {
            return ReadString(at);
        }
        if (IsIdentStart(c)) {
            return ReadStatement(at);
        }
        if (IsDigit(c) || (c == '-' && at + 1 < m_text.size() && IsDigit(m_text[at + 1]))) {
            return ReadExpressionStatement(at);
        }
        if (std::string_view("(){}[],.:=!~").find(c) != std::string_view::npos) {
            return Script(at, at + 1);
        }
        const std::size_t end = at + CharacterLength(m_text, at);
        if (!m_definitionsOnly) {
            Note(FindingKind::NotScript, {at, end});
        }
        return Script(at, end);
    }

    std::size_t Script(std::size_t begin, std::size_t end) {
        if (!m_definitionsOnly) {
            EmitScript(begin, end);
        }
        return end;
    }

    std::size_t SkipBlanksAndComments(std::size_t at) const {
        for (;;) {
            while (at < m_text.size() && IsSpace(m_text[at])) {
                ++at;
            }
            if (!StartsComment(m_text, at)) {
                return at;
            }
            const std::size_t end = CommentEnd(m_text, at);
            at = end == std::string_view::npos ? m_text.size() : end;
        }
    }

    std::size_t ReadStatement(std::size_t at) {
        const std::size_t end = IdentEnd(m_text, at);
        const std::string_view name = m_text.substr(at, end - at);
        std::size_t after = end;
        while (after < m_text.size() && (m_text[after] == ' ' || m_text[after] == '\t')) {
            ++after;
        }
        if (after < m_text.size() && m_text[after] == ':') {
            return Script(at, after + 1);  // a label
        }
        if (name == "command") {
            return ReadDefinition(at, end);
        }
        if (name == "define" || name == "import") {
            const std::size_t line = m_text.find('\n', at);
            return Script(at, line == std::string_view::npos ? m_text.size() : line);
        }
        if (m_definitionsOnly) {
            return end;
        }
        static constexpr std::string_view kFlow[] = {"if",  "else", "menu", "not",
                                                     "and", "or",   "ROM",  "ROMTBL"};
        if (std::find(std::begin(kFlow), std::end(kFlow), name) != std::end(kFlow)) {
            // Control flow and writes to the ROM: their bytes depend on the
            // compiler's placing, not on a table.
            Note(FindingKind::NotKnownHere, {at, end});
            return Script(at, end);
        }
        return ReadExpressionStatement(at);
    }

    // An expression standing alone: a command's call, a number, a label.
    std::size_t ReadExpressionStatement(std::size_t at) {
        if (m_definitionsOnly) {
            return at + 1;
        }
        // A call seen before is not worked out again: "next", "pause(30)".
        // A name standing alone ends where the name does: the blanks and
        // comments the expression's reading looks past for a "(" are not
        // part of the command.
        std::size_t callEnd = SimpleCallEnd(at);
        const std::string_view call = callEnd == std::string_view::npos
                                          ? std::string_view{}
                                          : m_text.substr(at, callEnd - at);
        std::size_t bareEnd = std::string_view::npos;  // past the blanks after a name alone
        if (!call.empty() && m_text[callEnd - 1] != ')') {
            Tokens after{m_text, callEnd, true, {}};
            after.Skip();
            if (call != "byte" && call != "short" && call != "long" &&
                (after.at >= m_text.size() || m_text[after.at] != '(')) {
                bareEnd = after.at;
            } else {
                callEnd = std::string_view::npos;
            }
        }
        if (const auto seen = callEnd == std::string_view::npos ? m_seen.end() : m_seen.find(call);
            seen != m_seen.end()) {
            EmitValue(at, callEnd, seen->second, false);
            return callEnd;
        }
        Tokens tokens{m_text, at, true, {at, at}};
        m_calls = 0;
        const std::size_t findings = m_findings.size();
        const Value value = Expression(tokens, {}, 0);
        std::size_t end = std::min(std::max(tokens.at, at + 1), m_text.size());
        if (bareEnd != std::string_view::npos && end == bareEnd) {
            end = callEnd;
        }
        if (callEnd != std::string_view::npos && end == callEnd && value.known &&
            value.labelRuns.empty() && m_findings.size() == findings) {
            m_seen.emplace(call, value);
        }
        if (!value.known) {
            Note(FindingKind::NotKnownHere, {at, end});
            EmitScript(at, end);
        } else {
            EmitValue(at, end, value, false);
        }
        return end;
    }

    // Where a call that starts at `at` ends when it is a name, or a name with
    // arguments in parentheses holding no string or comment; npos otherwise.
    std::size_t SimpleCallEnd(std::size_t at) const {
        if (!IsIdentStart(m_text[at])) {
            return std::string_view::npos;
        }
        const std::size_t name = IdentEnd(m_text, at);
        if (name >= m_text.size() || m_text[name] != '(') {
            return name;
        }
        int depth = 0;
        for (std::size_t i = name; i < m_text.size(); ++i) {
            const char c = m_text[i];
            if (c == '"' || c == '/' || c == '\n') {
                return std::string_view::npos;
            }
            if (c == '(') {
                ++depth;
            } else if (c == ')' && --depth == 0) {
                return i + 1;
            }
        }
        return std::string_view::npos;
    }

    std::size_t ReadDefinition(std::size_t at, std::size_t keywordEnd) {
        std::size_t pos = SkipBlanksAndComments(keywordEnd);
        Definition definition;
        if (pos < m_text.size() && IsIdentStart(m_text[pos])) {
            const std::size_t nameEnd = IdentEnd(m_text, pos);
            definition.name = m_text.substr(pos, nameEnd - pos);
            pos = nameEnd;
        }
        pos = SkipBlanksAndComments(pos);
        if (pos < m_text.size() && m_text[pos] == '(') {
            const std::size_t close = m_text.find(')', pos);
            const std::size_t end = close == std::string_view::npos ? m_text.size() : close;
            std::string_view list = m_text.substr(pos + 1, end - pos - 1);
            while (!list.empty()) {
                const std::size_t comma = list.find(',');
                std::string_view one = list.substr(0, comma);
                while (!one.empty() && IsSpace(one.front())) {
                    one.remove_prefix(1);
                }
                while (!one.empty() && IsSpace(one.back())) {
                    one.remove_suffix(1);
                }
                definition.parameters.push_back(one);
                list =
                    comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
            }
            pos = std::min(m_text.size(), end + 1);
        }
        pos = SkipBlanksAndComments(pos);
        std::size_t end = pos;
        if (pos < m_text.size() && m_text[pos] == '"') {
            const Content body = LexString(m_text, pos);
            end = body.close == std::string_view::npos ? body.stop : body.close + 1;
            definition.body = m_text.substr(pos, end - pos);
        } else if (pos < m_text.size() && m_text[pos] == '{') {
            end = BlockEnd(pos);
            definition.body = m_text.substr(pos + 1, std::max(end, pos + 2) - pos - 2);
        } else {
            const std::size_t line = m_text.find('\n', pos);
            end = line == std::string_view::npos ? m_text.size() : line;
            definition.body = m_text.substr(pos, end - pos);
        }
        if (m_definitionsOnly && !definition.name.empty()) {
            m_definitions.push_back(definition);
        }
        return Script(at, std::max(end, keywordEnd));
    }

    // The end of the { } block that opens at `open`, past strings and comments in it.
    std::size_t BlockEnd(std::size_t open) const {
        int depth = 0;
        std::size_t at = open;
        while (at < m_text.size()) {
            const char c = m_text[at];
            if (c == '"') {
                const Content skipped = LexString(m_text, at);
                at = skipped.close == std::string_view::npos ? skipped.stop : skipped.close + 1;
                continue;
            }
            if (StartsComment(m_text, at)) {
                const std::size_t end = CommentEnd(m_text, at);
                at = end == std::string_view::npos ? m_text.size() : end;
                continue;
            }
            if (c == '{') {
                ++depth;
            } else if (c == '}' && --depth == 0) {
                return at + 1;
            }
            ++at;
        }
        return m_text.size();
    }

    // ---- Strings in the text: the game's text.

    std::size_t ReadString(std::size_t open) {
        const Content content = LexString(m_text, open);
        const std::size_t close = content.close;
        if (m_definitionsOnly) {
            return close == std::string_view::npos ? content.stop : close + 1;
        }
        m_findings.insert(m_findings.end(), content.findings.begin(), content.findings.end());
        EmitScript(open, open + 1);
        const std::size_t contentEnd = content.stop;
        bool inBracket = false;
        const std::string_view chars = content.Chars();
        std::size_t i = 0;
        while (i < chars.size()) {
            const char c = chars[i];
            const std::size_t begin = content.Begin(i);
            const bool single = content.End(i) == begin + 1;
            if (c == '{') {
                const std::size_t closeAt = chars.find('}', i);
                if (closeAt == std::string::npos) {
                    // The compiler drops the rest of the string.
                    Note(FindingKind::UnendedExpression, {begin, content.End(i)});
                    if (inBracket) {
                        EmitMade(begin, begin, "]");
                        inBracket = false;
                    }
                    EmitScript(begin, contentEnd);
                    i = chars.size();
                    break;
                }
                const std::size_t sEnd = content.End(closeAt);
                const bool plain = sEnd - begin == closeAt - i + 1;
                Tokens tokens = plain ? Tokens{m_text.substr(0, content.Begin(closeAt)),
                                               begin + 1,
                                               true,
                                               {begin, sEnd}}
                                      : Tokens{std::string_view(chars).substr(0, closeAt),
                                               i + 1,
                                               false,
                                               {begin, sEnd}};
                const std::string_view expression =
                    plain ? m_text.substr(begin + 1, content.Begin(closeAt) - begin - 1)
                          : std::string_view{};
                if (const auto seen = plain ? m_seen.find(expression) : m_seen.end();
                    seen != m_seen.end()) {
                    EmitValue(begin, sEnd, seen->second, inBracket);
                    i = closeAt + 1;
                    continue;
                }
                m_calls = 0;
                const std::size_t findings = m_findings.size();
                const Value value = Expression(tokens, {}, 0);
                if (plain && value.known && value.labelRuns.empty() &&
                    m_findings.size() == findings) {
                    m_seen.emplace(expression, value);
                }
                EmitValue(begin, sEnd, value, inBracket);
                i = closeAt + 1;
                continue;
            }
            if (inBracket && !content.escaped) {
                // The bracket's bytes as they stand, up to its end or an expression.
                std::size_t end = chars.find_first_of("]{", i);
                end = end == std::string_view::npos ? chars.size() : end;
                if (end < chars.size() && chars[end] == ']') {
                    ++end;
                    inBracket = false;
                }
                if (end > i) {
                    EmitExact(begin, begin + (end - i));
                }
                i = end;
                continue;
            }
            if (inBracket) {
                if (c == ']') {
                    inBracket = false;
                }
                if (single) {
                    EmitExact(begin, begin + 1);
                } else {
                    EmitMade(begin, content.End(i), std::string(1, c));
                }
                ++i;
                continue;
            }
            if (c == '/' || c == '|') {
                EmitMade(begin, content.End(i), c == '/' ? "[10 05]" : "[10 0F]");
                ++i;
            } else if (c == '[') {
                inBracket = true;
                if (single) {
                    EmitExact(begin, begin + 1);
                } else {
                    EmitMade(begin, content.End(i), "[");
                }
                ++i;
            } else {
                i = EmitLetters(content, i);
            }
        }
        if (inBracket) {
            // The string's end ends the bracket too.
            EmitMade(contentEnd, contentEnd, "]");
        }
        if (close != std::string_view::npos) {
            EmitScript(close, close + 1);
        }
        return close == std::string_view::npos ? contentEnd : close + 1;
    }

    // A letter of a string: the compiler writes its character code + 0x30.
    // Where that is the letter the explainer reads, it goes as it stands;
    // otherwise as the byte the compiler makes. A character of several
    // bytes goes whole, so that no piece ends inside it.
    std::size_t EmitLetters(const Content& content, std::size_t i) {
        const std::size_t begin = content.Begin(i);
        if (!content.escaped) {
            // A run of letters that go as they stand, in one step.
            const std::string_view chars = content.Chars();
            std::size_t end = i;
            while (end < chars.size() && kAsItStands[static_cast<unsigned char>(chars[end])]) {
                ++end;
            }
            if (end > i) {
                EmitExact(begin, begin + (end - i));
                return end;
            }
        }
        const auto c = static_cast<unsigned char>(content.Chars()[i]);
        std::size_t count = 1;
        if (c >= 0x80 && content.End(i) == begin + 1) {
            const std::size_t length = CharacterLength(m_text, begin);
            while (count < length && i + count < content.length &&
                   content.Begin(i + count) == begin + count &&
                   content.End(i + count) == begin + count + 1) {
                ++count;
            }
            if (count != length) {
                count = 1;
            }
        }
        const auto byte = static_cast<std::uint8_t>(c + 0x30);
        if (count == 1 && content.End(i) == begin + 1 &&
            explain::ByteOfLetter(static_cast<char>(c)) == byte) {
            EmitExact(begin, begin + 1);
            return i + 1;
        }
        std::string made = "[";
        for (std::size_t k = 0; k < count; ++k) {
            if (k > 0) {
                made += ' ';
            }
            made += HexByte(static_cast<std::uint8_t>(content.Chars()[i + k] + 0x30));
        }
        made += ']';
        EmitMade(begin, content.End(i + count - 1), made);
        return i + count;
    }

    // ---- Expressions.

    // Tokens of an expression: in the text itself (`real`: positions are the
    // text's), or in a string made otherwise (a command's body, a string's
    // contents after escapes), whose positions stand for `site`.
    struct Tokens {
        std::string_view source;
        std::size_t at;
        bool real;
        Span site;

        void Skip() {
            for (;;) {
                while (at < source.size() && IsSpace(source[at])) {
                    ++at;
                }
                if (!StartsComment(source, at)) {
                    return;
                }
                const std::size_t end = CommentEnd(source, at);
                at = end == std::string_view::npos ? source.size() : end;
            }
        }
        char Peek() {
            Skip();
            return at < source.size() ? source[at] : '\0';
        }
        bool Accept(char c) {
            if (Peek() == c) {
                ++at;
                return true;
            }
            return false;
        }
        Span SpanOf(std::size_t begin, std::size_t end) const {
            return real ? Span{begin, end} : site;
        }
    };

    const Value* Lookup(const Scope& scope, std::string_view name) const {
        for (const auto& [parameter, value] : scope) {
            if (parameter == name) {
                return &value;
            }
        }
        return nullptr;
    }

    const Definition* OwnDefinition(std::string_view name) const {
        for (const Definition& definition : m_definitions) {
            if (definition.name == name) {
                return &definition;
            }
        }
        return nullptr;
    }

    bool IsCommand(std::string_view name) const {
        return OwnDefinition(name) != nullptr || FindCommand(name) != nullptr;
    }

    Value Expression(Tokens& tokens, const Scope& scope, int depth) {
        const char c = tokens.Peek();
        if (c == '"') {
            const Content content = LexString(tokens.source, tokens.at);
            tokens.at =
                content.close == std::string_view::npos ? tokens.source.size() : content.close + 1;
            return Template(content.Chars(), scope, tokens.site, depth);
        }
        if (IsDigit(c) || c == '-') {
            return Number(ReadNumber(tokens));
        }
        if (!IsIdentStart(c)) {
            if (tokens.at < tokens.source.size()) {
                ++tokens.at;
            }
            return Unknown();
        }
        const std::size_t begin = tokens.at;
        tokens.at = IdentEnd(tokens.source, begin);
        const std::size_t nameEnd = tokens.at;
        const std::string_view name = tokens.source.substr(begin, tokens.at - begin);
        if (name == "byte" || name == "short" || name == "long") {
            const std::size_t width = name == "byte" ? 1 : name == "short" ? 2 : 4;
            std::size_t index = 0;
            if (tokens.Accept('[')) {
                index = ReadNumber(tokens);
                tokens.Accept(']');
            }
            return Select(Expression(tokens, scope, depth), width, index);
        }
        if (tokens.Peek() == '(') {
            ++tokens.at;
            std::vector<Value> arguments;
            while (tokens.Peek() != ')' && tokens.Peek() != '\0') {
                const std::size_t before = tokens.at;
                arguments.push_back(Expression(tokens, scope, depth));
                tokens.Accept(',');
                if (tokens.at == before) {
                    ++tokens.at;
                }
            }
            tokens.Accept(')');
            return Call(name, arguments, depth);
        }
        if (const Value* value = Lookup(scope, name)) {
            return *value;
        }
        if (IsCommand(name)) {
            return Call(name, {}, depth);
        }
        // Anything else named is a label: its address is known only when compiled.
        if (depth == 0) {
            Note(FindingKind::LabelAddress, tokens.SpanOf(begin, nameEnd));
        }
        Value label = Number(0);
        label.labelRuns.emplace_back(0, 4);
        return label;
    }

    static std::uint32_t ReadNumber(Tokens& tokens) {
        tokens.Skip();
        const std::string_view text = tokens.source;
        std::size_t at = tokens.at;
        const bool negative = at < text.size() && text[at] == '-';
        if (negative) {
            ++at;
        }
        std::uint32_t number = 0;
        if (at + 1 < text.size() && text[at] == '0' &&
            (text[at + 1] == 'x' || text[at + 1] == 'X')) {
            at += 2;
            while (at < text.size() && HexDigitValue(text[at]) >= 0) {
                number = number * 16 + static_cast<std::uint32_t>(HexDigitValue(text[at++]));
            }
        } else {
            while (at < text.size() && IsDigit(text[at])) {
                number = number * 10 + static_cast<std::uint32_t>(text[at++] - '0');
            }
        }
        tokens.at = std::min(std::max(at, tokens.at + 1), text.size());
        return negative ? 0u - number : number;
    }

    // A call an expression makes first, from its top, gives the same value
    // whenever the command and its arguments' values are the same, as in
    // "{e(label)}" with any label (whose address stands as 00 here): it is
    // worked out once.
    Value Call(std::string_view name, const std::vector<Value>& arguments, int depth) {
        if (depth != 0 || m_calls != 0) {
            return Expand(name, arguments, depth);
        }
        std::string key(name);
        const auto addNumber = [&key](std::size_t number) {
            key.append(reinterpret_cast<const char*>(&number), sizeof number);
        };
        for (const Value& argument : arguments) {
            addNumber(argument.known ? 1 : 0);
            addNumber(argument.bytes.size());
            key.append(reinterpret_cast<const char*>(argument.bytes.data()), argument.bytes.size());
            addNumber(argument.labelRuns.size());
            for (const auto& [begin, end] : argument.labelRuns) {
                addNumber(begin);
                addNumber(end);
            }
        }
        if (const auto made = m_called.find(key); made != m_called.end()) {
            m_calls = made->second.second;
            return made->second.first;
        }
        Value value = Expand(name, arguments, depth);
        m_called.emplace(std::move(key), std::pair{value, m_calls});
        return value;
    }

    Value Expand(std::string_view name, const std::vector<Value>& arguments, int depth) {
        if (depth >= kMaxDepth || ++m_calls > kMaxCalls) {
            return Unknown();
        }
        std::vector<std::string_view> parameters;
        std::string_view body;
        if (const Definition* own = OwnDefinition(name)) {
            parameters = own->parameters;
            body = own->body;
        } else if (const CommandRow* row = FindCommand(name)) {
            std::string_view list = row->parameters;
            while (!list.empty()) {
                const std::size_t comma = list.find(',');
                parameters.push_back(list.substr(0, comma));
                list =
                    comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
            }
            body = row->body;
        } else {
            return Unknown();
        }
        Scope scope;
        for (std::size_t i = 0; i < parameters.size(); ++i) {
            scope.emplace_back(parameters[i], i < arguments.size() ? arguments[i] : Number(0));
        }
        // A body is strings and calls, one after another; anything else
        // (a condition, a write to the ROM) is more than a template.
        Tokens tokens{body, 0, false, {}};
        Value result;
        for (;;) {
            const char c = tokens.Peek();
            if (c == '\0') {
                return result;
            }
            if (c != '"' && !IsIdentStart(c)) {
                return Unknown();
            }
            if (IsIdentStart(c)) {
                const std::string_view word =
                    body.substr(tokens.at, IdentEnd(body, tokens.at) - tokens.at);
                if (!IsCommand(word) && Lookup(scope, word) == nullptr) {
                    return Unknown();
                }
            }
            result.Append(Expression(tokens, scope, depth + 1));
            if (!result.known) {
                return result;
            }
        }
    }

    // A string as a value: its letters, pauses, byte codes and expressions.
    Value Template(std::string_view chars, const Scope& scope, Span site, int depth) {
        Value value;
        bool inBracket = false;
        std::size_t i = 0;
        while (i < chars.size()) {
            const char c = chars[i];
            if (c == '{') {
                const std::size_t close = chars.find('}', i);
                if (close == std::string_view::npos) {
                    break;
                }
                Tokens tokens{chars.substr(0, close), i + 1, false, site};
                value.Append(Expression(tokens, scope, depth + 1));
                i = close + 1;
            } else if (inBracket) {
                if (c == ']') {
                    inBracket = false;
                } else if (i + 1 < chars.size() && HexDigitValue(c) >= 0 &&
                           HexDigitValue(chars[i + 1]) >= 0) {
                    value.bytes.push_back(static_cast<std::uint8_t>(HexDigitValue(c) * 16 +
                                                                    HexDigitValue(chars[++i])));
                }
                ++i;
            } else {
                if (c == '/' || c == '|') {
                    value.bytes.push_back(0x10);
                    value.bytes.push_back(c == '/' ? 0x05 : 0x0F);
                } else if (c == '[') {
                    inBracket = true;
                } else {
                    value.bytes.push_back(static_cast<std::uint8_t>(c + 0x30));
                }
                ++i;
            }
        }
        return value;
    }

    // ---- The pieces, back in the text's own positions.

    std::size_t Map(std::size_t& segment, std::size_t position) const {
        if (position >= m_game.size()) {
            return m_text.size();
        }
        while (segment + 1 < m_segments.size() && m_segments[segment + 1].tBegin <= position) {
            ++segment;
        }
        const Segment& seg = m_segments[segment];
        if (position == seg.tBegin) {
            return seg.sBegin;
        }
        return seg.kind == SegmentKind::Exact ? seg.sBegin + (position - seg.tBegin) : seg.sEnd;
    }

    // The ranges are made in order and do not overlap: the first one that
    // ends after the span begins is the only one that may meet it.
    bool OnLabel(Span gameSpan) const {
        const auto range =
            std::upper_bound(m_labelRanges.begin(), m_labelRanges.end(), gameSpan.begin,
                             [](std::size_t position, const Span& r) { return position < r.end; });
        return range != m_labelRanges.end() && range->begin < gameSpan.end;
    }

    static bool LabelMakesIt(FindingKind kind) {
        return kind == FindingKind::NullAddress || kind == FindingKind::HighAddress ||
               kind == FindingKind::ChoiceWithoutText || kind == FindingKind::OutOfRange ||
               kind == FindingKind::ZeroFromWorkingMemory ||
               kind == FindingKind::ZeroFromArgumentMemory;
    }

    Explanation Assemble() {
        Explanation out;
        // Room for a piece of the text for each of the game text's segments
        // and more: reserved, not touched, so that the list is not copied
        // over as it grows.
        out.pieces.reserve(m_game.size() / 4 + m_segments.size() + 1);
        std::stable_sort(
            m_findings.begin(), m_findings.end(),
            [](const Finding& a, const Finding& b) { return a.span.begin < b.span.begin; });
        std::size_t nextOwn = 0;
        std::size_t cursor = 0;  // the segment where positions are looked up

        const auto addFindings = [&](const Explanation& game, const Piece& piece, Piece& made,
                                     bool own) {
            if (piece.findingCount == 0 && (!own || nextOwn == m_findings.size() ||
                                            m_findings[nextOwn].span.begin >= made.span.end)) {
                return;  // most pieces: nothing to add
            }
            for (const Finding& finding : game.FindingsOf(piece)) {
                if (const std::optional<Finding> mapped = MapFinding(finding)) {
                    out.findings.push_back(*mapped);
                }
            }
            if (own) {
                while (nextOwn < m_findings.size() &&
                       m_findings[nextOwn].span.begin < made.span.end) {
                    out.findings.push_back(m_findings[nextOwn++]);
                }
            }
        };

        // Each piece of the game text is made into the text's pieces as the
        // explainer reads it, so that its own list of pieces is never held.
        const auto take = [&](const Piece& piece, Explanation& game) {
            // The arguments' spans, in the text's positions: they lie in
            // their piece, so the look-up goes on from where the piece begins.
            for (std::uint32_t a = piece.firstArgument;
                 a < piece.firstArgument + piece.argumentCount; ++a) {
                Span& span = game.arguments[a].span;
                std::size_t at = cursor;
                if (span.begin < m_segments[at].tBegin) {
                    span.begin = MapFresh(at, span.begin);
                } else {
                    span.begin = Map(at, span.begin);
                }
                span.end = std::max(span.begin, Map(at, span.end));
            }
            if (piece.kind == PieceKind::Text) {
                SplitText(piece, cursor, out, [&](Piece& made, bool first) {
                    made.firstFinding = static_cast<std::uint32_t>(out.findings.size());
                    if (first) {
                        addFindings(game, piece, made, true);
                    } else {
                        addFindings(game, Piece{}, made, true);
                    }
                    made.findingCount =
                        static_cast<std::uint32_t>(out.findings.size()) - made.firstFinding;
                });
                return;
            }
            Piece made = piece;
            made.span.begin = Map(cursor, piece.span.begin);
            made.span.end = Map(cursor, piece.span.end);
            if (made.span.begin == made.span.end && !out.pieces.empty()) {
                // A piece made wholly inside the bytes of one command (or one
                // expression) joins the piece before it: the command is one
                // piece of the text.
                Piece& previous = out.pieces.back();
                if (piece.byteCount > 0 || previous.byteCount > 0) {
                    previous.kind = PieceKind::Command;
                }
                previous.byteCount += piece.byteCount;
                previous.argumentCount += piece.argumentCount;
                addFindings(game, piece, previous, false);
                previous.findingCount =
                    static_cast<std::uint32_t>(out.findings.size()) - previous.firstFinding;
                return;
            }
            made.firstFinding = static_cast<std::uint32_t>(out.findings.size());
            addFindings(game, piece, made, true);
            made.findingCount = static_cast<std::uint32_t>(out.findings.size()) - made.firstFinding;
            out.pieces.push_back(made);
        };
        Explanation game = explain::Explain(m_game, take);
        out.bytes = std::move(game.bytes);
        out.arguments = std::move(game.arguments);
        if (!out.pieces.empty()) {
            Piece& last = out.pieces.back();
            while (nextOwn < m_findings.size()) {
                out.findings.push_back(m_findings[nextOwn++]);
            }
            last.findingCount = static_cast<std::uint32_t>(out.findings.size()) - last.firstFinding;
        }
        for (const Piece& piece : out.pieces) {
            if (piece.findingCount < 2) {
                continue;
            }
            std::stable_sort(
                out.findings.begin() + piece.firstFinding,
                out.findings.begin() + piece.firstFinding + piece.findingCount,
                [](const Finding& a, const Finding& b) { return a.span.begin < b.span.begin; });
        }
        return out;
    }

    // A finding of the game text in the text's positions; none for one that
    // only the stand-in bytes of a label's address make.
    std::optional<Finding> MapFinding(const Finding& finding) const {
        if (LabelMakesIt(finding.kind) && OnLabel(finding.span)) {
            return std::nullopt;
        }
        Finding mapped = finding;
        std::size_t at = 0;
        mapped.span.begin = MapFresh(at, finding.span.begin);
        mapped.span.end = std::max(mapped.span.begin, MapFresh(at, finding.span.end));
        return mapped;
    }

    // Positions looked up out of order (findings may point ahead).
    std::size_t MapFresh(std::size_t& segment, std::size_t position) const {
        if (position >= m_game.size()) {
            return m_text.size();
        }
        const auto after =
            std::upper_bound(m_segments.begin(), m_segments.end(), position,
                             [](std::size_t p, const Segment& seg) { return p < seg.tBegin; });
        segment = static_cast<std::size_t>(after - m_segments.begin()) - 1;
        return Map(segment, position);
    }

    // Plain text of the game text is letters of strings and the line breaks
    // that stand for CCScript making no bytes: each run of either becomes a
    // piece of its own.
    template <typename Finish>
    void SplitText(const Piece& piece, std::size_t& cursor, Explanation& out, Finish finish) {
        std::size_t position = piece.span.begin;
        bool first = true;
        while (position < piece.span.end) {
            Map(cursor, position);
            std::size_t segment = cursor;
            const bool script = m_segments[segment].kind == SegmentKind::Script;
            std::size_t end = position;
            while (segment < m_segments.size() && m_segments[segment].tBegin < piece.span.end &&
                   (m_segments[segment].kind == SegmentKind::Script) == script) {
                end = segment + 1 < m_segments.size() ? m_segments[segment + 1].tBegin
                                                      : m_game.size();
                ++segment;
            }
            end = std::min(end, piece.span.end);
            Piece made;
            made.kind = script ? PieceKind::Script : PieceKind::Text;
            made.firstByte = piece.firstByte;
            made.firstArgument = piece.firstArgument;
            std::size_t at = cursor;
            made.span.begin = Map(at, position);
            made.span.end = Map(at, end);
            finish(made, first);
            first = false;
            if (made.span.begin == made.span.end && !out.pieces.empty()) {
                out.pieces.back().findingCount += made.findingCount;  // they follow its own
            } else {
                out.pieces.push_back(made);
            }
            position = end;
        }
    }

    std::string_view m_text;
    int m_calls = 0;  // calls made by the expression being read
    bool m_definitionsOnly = false;
    std::vector<Definition> m_definitions;
    std::string& m_game;
    std::vector<Segment>& m_segments;
    std::vector<Span>& m_labelRanges;
    std::vector<Finding>& m_findings;
    Explanation& m_gameExplanation;
    std::unordered_map<std::string_view, Value> m_seen;  // calls already worked out, by their text
    std::unordered_map<std::string, std::pair<Value, int>>
        m_called;  // by command and arguments: value, calls made
};

bool StartsLabel(std::string_view line) {
    const std::size_t end = IdentEnd(line, 0);
    std::size_t at = end;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) {
        ++at;
    }
    if (at >= line.size() || line[at] != ':') {
        return false;
    }
    std::string_view rest = line.substr(at + 1);
    while (!rest.empty() && IsSpace(rest.front())) {
        rest.remove_prefix(1);
    }
    return rest.empty() || rest.starts_with("//") || rest.starts_with("/*");
}

bool StartsCommand(std::string_view line) {
    const std::size_t end = IdentEnd(line, 0);
    const std::string_view name = line.substr(0, end);
    if (name != "command" && FindCommand(name) == nullptr) {
        return false;
    }
    std::string_view rest = line.substr(end);
    if (rest.empty() || rest.front() == '(') {
        return true;
    }
    while (!rest.empty() && IsSpace(rest.front())) {
        rest.remove_prefix(1);
    }
    return rest.empty() || rest.front() == '"' || rest.starts_with("//") ||
           (name == "command" && !rest.empty() && IsIdentStart(rest.front()));
}

}  // namespace

TextForm GuessForm(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = text.substr(at, end - at);
        while (!line.empty() && IsSpace(line.front())) {
            line.remove_prefix(1);
        }
        while (!line.empty() && IsSpace(line.back())) {
            line.remove_suffix(1);
        }
        if (!line.empty()) {
            if (line.front() == '"' || line.starts_with("//") || line.starts_with("/*")) {
                return TextForm::Script;
            }
            if (IsIdentStart(line.front()) && (StartsLabel(line) || StartsCommand(line))) {
                return TextForm::Script;
            }
        }
        at = end + 1;
    }
    return TextForm::Pasted;
}

Explanation ReadScript(std::string_view text) {
    ScriptRoom room;
    return ScriptReader(text, room).Run();
}

std::vector<std::uint32_t> LabelPieces(const Explanation& explanation, std::string_view text) {
    std::vector<std::uint32_t> pieces;
    for (std::uint32_t i = 0; i < explanation.pieces.size(); ++i) {
        const explain::Piece& piece = explanation.pieces[i];
        if (piece.kind != PieceKind::Script) {
            continue;
        }
        std::string_view rest = text.substr(piece.span.begin, piece.span.end - piece.span.begin);
        while (!rest.empty()) {
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            std::string_view line = rest.substr(0, end);
            rest.remove_prefix(std::min(end + 1, rest.size()));
            while (!line.empty() && IsSpace(line.front())) {
                line.remove_prefix(1);
            }
            if (!line.empty() && IsIdentStart(line.front()) && StartsLabel(line)) {
                pieces.push_back(i);
                break;
            }
        }
    }
    return pieces;
}

Explanation ExplainAs(TextForm form, std::string_view text) {
    return form == TextForm::Script ? ReadScript(text) : explain::Explain(text);
}

FindingsReader::FindingsReader() : m_room(std::make_unique<ScriptRoom>()) {}

FindingsReader::~FindingsReader() = default;

const std::vector<explain::Finding>& FindingsReader::Read(TextForm form, std::string_view text) {
    if (form == TextForm::Script) {
        ScriptReader(text, *m_room).Findings(m_findings);
        return m_findings;
    }
    explain::ExplainInto(text, m_room->gameExplanation);
    m_findings = m_room->gameExplanation.findings;
    std::stable_sort(m_findings.begin(), m_findings.end(),
                     [](const explain::Finding& a, const explain::Finding& b) {
                         return a.span.begin < b.span.begin;
                     });
    return m_findings;
}

}  // namespace hexmonger::ccscript
