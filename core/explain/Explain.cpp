#include "core/explain/Explain.h"

#include <algorithm>
#include <array>

#include "core/codetext/ByteText.h"
#include "core/codetext/Utf8.h"
#include "core/explain/GameNames.h"

namespace hexmonger::explain {

namespace {

// ---- Lexing: the input as brackets, blanks, tokens and characters.

enum class Lex : std::uint8_t {
    End,
    Open,        // "["
    Close,       // "]" ending a bracket
    Blank,       // blanks between tokens inside a bracket
    Byte,        // two hex digits inside a bracket
    Bad,         // any other token inside a bracket
    Letter,      // a character outside brackets that the game's font has
    Layout,      // a character outside brackets the game does not read: line breaks, quotes
    StrayClose,  // "]" outside a bracket, which the game prints as a letter
    Script,      // placed bytes: text that makes no bytes where it stands
    Patch,       // placed bytes: text that makes bytes elsewhere in the ROM
};

struct Lexeme {
    std::size_t begin = 0;
    std::size_t end = 0;
    Lex kind = Lex::End;
    std::uint8_t value = 0;  // Byte, Letter, StrayClose: the game's byte
    std::uint8_t marks = 0;  // placed bytes: kPlacedLetter, kPlacedAddress
};

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Inside a bracket a token runs up to a blank or a bracket.
constexpr bool EndsToken(char c) {
    return IsBlank(c) || c == '[' || c == ']';
}

constexpr std::uint8_t kCloseBracketLetter = 0x8E;

// Bytes of plain text that are, or lay out, something the game prints: its
// letters, line breaks and tabs (and the brackets, which are read apart).
const std::array<bool, 256> kHasLetter = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x80; ++c) {
        table[static_cast<std::size_t>(c)] = c == '\n' || c == '\r' || c == '\t' || c == '[' ||
                                             c == ']' ||
                                             ByteOfLetter(static_cast<char>(c)).has_value();
    }
    return table;
}();

// Pasted text's units: brackets, blanks, byte tokens and characters.
class TextUnits {
public:
    explicit TextUnits(std::string_view text) : m_text(text) {}

    std::size_t Size() const { return m_text.size(); }
    std::size_t Units() const { return m_text.size(); }
    std::string_view TokenText(std::size_t begin, std::size_t end) const {
        return m_text.substr(begin, end - begin);
    }
    std::vector<Finding> Brackets() const;

    // Calls `each` with the span of each character between `begin` and
    // `end` that the game's font has no letter for.
    template <typename Each>
    void ForEachMissingLetter(std::size_t begin, std::size_t end, Each each) const {
        for (std::size_t at = begin; at < end;) {
            if (kHasLetter[static_cast<unsigned char>(m_text[at])]) {
                ++at;
                continue;
            }
            const std::size_t length = CharacterLength(m_text, at);
            each(Span{at, at + length});
            at += length;
        }
    }

    Lexeme Next() {
        const std::size_t begin = m_pos;
        if (begin >= m_text.size()) {
            return {begin, begin, Lex::End, 0};
        }
        const char c = m_text[begin];
        if (c == '[') {
            m_inBracket = true;
            return Take(Lex::Open, 1);
        }
        if (c == ']') {
            const bool closes = m_inBracket;
            m_inBracket = false;
            return closes ? Take(Lex::Close, 1) : Take(Lex::StrayClose, 1, kCloseBracketLetter);
        }
        if (m_inBracket) {
            return InBracket(begin, c);
        }
        const std::size_t length = CharacterLength(m_text, begin);
        if (length == 1) {
            if (const std::optional<std::uint8_t> byte = ByteOfLetter(c)) {
                return Take(Lex::Letter, 1, *byte);
            }
        }
        return Take(Lex::Layout, length);
    }

    /** Inside a bracket: moves past blanks, as taking a Blank would; returns where it stops. */
    std::size_t SkipBlanks() {
        if (m_inBracket) {
            while (m_pos < m_text.size() && IsBlank(m_text[m_pos])) {
                ++m_pos;
            }
        }
        return m_pos;
    }

    /** Outside brackets: moves on to the next "[" (or the end); returns where it stops. */
    std::size_t SkipText() {
        const std::size_t open = m_text.find('[', m_pos);
        m_pos = open == std::string_view::npos ? m_text.size() : open;
        return m_pos;
    }

private:
    Lexeme Take(Lex kind, std::size_t length, std::uint8_t value = 0) {
        const Lexeme lexeme{m_pos, m_pos + length, kind, value};
        m_pos += length;
        return lexeme;
    }

    Lexeme InBracket(std::size_t begin, char c) {
        // Most tokens are two hex digits and a blank or bracket after them.
        if (begin + 2 <= m_text.size() &&
            (begin + 2 == m_text.size() || EndsToken(m_text[begin + 2]))) {
            const int high = HexDigitValue(c);
            const int low = HexDigitValue(m_text[begin + 1]);
            if (high >= 0 && low >= 0) {
                return Take(Lex::Byte, 2, static_cast<std::uint8_t>(high * 16 + low));
            }
        }
        // Any other token (a token of two characters is no byte: the test
        // above has seen it), or a run of blanks.
        std::size_t end = begin + 1;
        if (IsBlank(c)) {
            while (end < m_text.size() && IsBlank(m_text[end])) {
                ++end;
            }
            return Take(Lex::Blank, end - begin);
        }
        while (end < m_text.size() && !EndsToken(m_text[end])) {
            ++end;
        }
        return Take(Lex::Bad, end - begin);
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    bool m_inBracket = false;
};

// The brackets' own faults, found in one pass before reading: a "[" never
// closed, a bracket with nothing in it, a "]" that closes nothing.
std::vector<Finding> BracketFindings(std::string_view text);

std::vector<Finding> TextUnits::Brackets() const {
    return BracketFindings(m_text);
}

std::vector<Finding> BracketFindings(std::string_view text) {
    std::vector<Finding> findings;
    const auto isBracket = [](char c) { return c == '[' || c == ']'; };
    bool open = false;
    std::size_t openAt = 0;
    bool hasToken = false;
    std::size_t i = 0;
    for (;;) {
        if (!open) {
            // Outside brackets only brackets matter: on to the first of either.
            const std::size_t nextOpen = std::min(text.find('[', i), text.size());
            i = std::min(text.substr(0, nextOpen).find(']', i), nextOpen);
        } else {
            // Inside, only whether anything but blanks stands before the next bracket.
            if (!hasToken) {
                while (i < text.size() && IsBlank(text[i])) {
                    ++i;
                }
                hasToken = i < text.size() && !isBracket(text[i]);
            }
            while (i < text.size() && !isBracket(text[i])) {
                ++i;
            }
        }
        if (i >= text.size()) {
            break;
        }
        if (text[i] == '[') {
            if (open) {
                findings.push_back({FindingKind::UnclosedBracket, {openAt, openAt + 1}});
            }
            open = true;
            hasToken = false;
            openAt = i;
        } else if (!open) {
            findings.push_back({FindingKind::StrayCloseBracket, {i, i + 1}});
        } else {
            if (!hasToken) {
                findings.push_back({FindingKind::EmptyBracket, {openAt, i + 1}});
            }
            open = false;
        }
        ++i;
    }
    if (open) {
        findings.push_back({FindingKind::UnclosedBracket, {openAt, openAt + 1}});
    }
    return findings;
}

bool IsNothingChosen(std::string_view token) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    return token == "-01" ||
           (token.size() == 4 &&
            std::all_of(token.begin(), token.end(), [&](char c) { return upper(c) == 'F'; }));
}

// Arguments that the reader adds itself: the count and the addresses of a
// jump list, and the address a menu choice may carry.
constexpr ArgLayout kListCount{ArgKind::Number, ZeroMeans::Itself, "addresses"};
constexpr ArgLayout kListAddress{ArgKind::Address, ZeroMeans::Itself, {}};
constexpr ArgLayout kChoiceAddress{ArgKind::Address, ZeroMeans::Itself, "when chosen"};

constexpr std::uint8_t kTextEnd = 0x02;
constexpr std::uint8_t kTextEndWithAddress = 0x01;

// ---- Reading: the lexemes as the game reads their bytes.

// Placed bytes' units: each byte where the text makes it; between them,
// the text that makes none (Script), or makes bytes elsewhere (Patch).
class PlacedUnits {
public:
    PlacedUnits(std::string_view text, const PlacedBytes& placed)
        : m_text(text), m_placed(placed) {}

    std::size_t Size() const { return m_text.size(); }
    std::size_t Units() const { return m_placed.bytes.size() * 2 + m_placed.elsewhere.size(); }
    std::string_view TokenText(std::size_t begin, std::size_t end) const {
        return m_text.substr(begin, end - begin);
    }
    std::vector<Finding> Brackets() const { return {}; }
    // Placed text holds the bytes the compiler wrote for its letters.
    template <typename Each>
    void ForEachMissingLetter(std::size_t, std::size_t, Each) const {}

    Lexeme Next() {
        const std::size_t size = m_placed.bytes.size();
        const std::size_t nextByte = m_byte < size ? m_placed.places[m_byte].begin : m_text.size();
        // Elsewhere regions that bytes here overlap are no pieces of their own.
        while (m_elsewhere < m_placed.elsewhere.size() &&
               m_placed.elsewhere[m_elsewhere].begin < m_pos) {
            ++m_elsewhere;
        }
        if (m_elsewhere < m_placed.elsewhere.size() &&
            m_placed.elsewhere[m_elsewhere].begin < nextByte) {
            const Span region = m_placed.elsewhere[m_elsewhere];
            if (region.begin > m_pos) {
                return Take(Lex::Script, region.begin);
            }
            ++m_elsewhere;
            return Take(Lex::Patch, std::min(std::max(region.end, m_pos), nextByte));
        }
        if (nextByte > m_pos) {
            const std::size_t close =
                m_afterByte ? m_text.find_first_not_of(" \t", m_pos) : std::string_view::npos;
            if (close < nextByte && m_text[close] == ']') {
                m_afterByte = false;
                return Take(Lex::Close, close + 1);
            }
            m_afterByte = false;
            const std::size_t open = BracketOpening(nextByte);
            if (open == m_pos) {
                return Take(Lex::Open, nextByte);
            }
            return Take(Lex::Script, open == std::string_view::npos ? nextByte : open);
        }
        if (m_byte >= size) {
            return {m_pos, m_pos, Lex::End, 0, 0};
        }
        const Span place = m_placed.places[m_byte];
        const std::uint8_t byte = m_placed.bytes[m_byte];
        const std::uint8_t marks = m_placed.marks[m_byte];
        ++m_byte;
        const Lex kind = IsLetter(m_byte - 1, place) ? Lex::Letter : Lex::Byte;
        const Lexeme lexeme{m_pos, std::max(m_pos, place.end), kind, byte, marks};
        m_afterByte = kind == Lex::Byte;
        m_pos = lexeme.end;
        return lexeme;
    }

    // A bracket's "[" and "]" are read as in pasted text, so that they go
    // with the bytes in it: "[1C 0A ...]" is one piece, not three. Where the
    // "[" before the next byte (at `nextByte`) stands, blanks between; none
    // when no "[" opens it.
    std::size_t BracketOpening(std::size_t nextByte) const {
        if (m_byte >= m_placed.bytes.size() ||
            m_placed.places[m_byte].end != m_placed.places[m_byte].begin + 2) {
            return std::string_view::npos;
        }
        const std::size_t open = m_text.find_last_not_of(" \t", nextByte - 1);
        return open != std::string_view::npos && open >= m_pos && m_text[open] == '['
                   ? open
                   : std::string_view::npos;
    }
    // A letter written as itself is plain text, as in pasted text.
    bool IsLetter(std::size_t index, Span place) const {
        static const std::array<std::int16_t, 256> kLetters = [] {
            std::array<std::int16_t, 256> letters{};
            for (int c = 0; c < 256; ++c) {
                const auto byte = ByteOfLetter(static_cast<char>(c));
                letters[static_cast<std::size_t>(c)] = byte ? *byte : -1;
            }
            return letters;
        }();
        return (m_placed.marks[index] & kPlacedLetter) != 0 && place.end == place.begin + 1 &&
               kLetters[static_cast<unsigned char>(m_text[place.begin])] == m_placed.bytes[index];
    }

    std::size_t SkipBlanks() const { return m_pos; }

    /** Past the letters that follow; returns where they end. */
    std::size_t SkipText() {
        const std::size_t stop = m_elsewhere < m_placed.elsewhere.size()
                                     ? m_placed.elsewhere[m_elsewhere].begin
                                     : m_text.size();
        while (m_byte < m_placed.bytes.size()) {
            const Span place = m_placed.places[m_byte];
            if (place.begin != m_pos || place.end != m_pos + 1 || place.begin >= stop ||
                !IsLetter(m_byte, place)) {
                break;
            }
            m_pos = place.end;
            ++m_byte;
        }
        return m_pos;
    }

private:
    Lexeme Take(Lex kind, std::size_t end) {
        const Lexeme lexeme{m_pos, end, kind, 0, 0};
        m_pos = end;
        return lexeme;
    }

    std::string_view m_text;
    const PlacedBytes& m_placed;
    std::size_t m_byte = 0;
    std::size_t m_elsewhere = 0;
    std::size_t m_pos = 0;
    bool m_afterByte = false;  // the last lexeme was a byte of a bracket: a "]" may close it
};

template <typename Units>
class Reader {
public:
    // `out` is filled from empty; the room its lists already have is used
    // again. With `take`, each piece goes to it in place of being kept.
    Reader(Units units, Explanation& out, const PieceTaker* take = nullptr)
        : m_lexer(std::move(units)), m_brackets(m_lexer.Brackets()), m_take(take), m_out(out) {
        m_out.pieces.clear();
        m_out.bytes.clear();
        m_out.arguments.clear();
        m_out.findings.clear();
        m_out.addressBytes.clear();
    }

    void Run() {
        // Room for a piece every few characters: reserved, not touched, so a
        // long text is not copied over as the lists grow.
        const std::size_t size = m_lexer.Size();
        const std::size_t units = m_lexer.Units();
        if (m_take == nullptr) {
            m_out.pieces.reserve(units / 6 + 1);
        }
        m_out.bytes.reserve(units / 3 + 1);
        m_out.arguments.reserve(units / 8 + 1);
        for (;;) {
            const Lexeme next = Peek();
            switch (next.kind) {
                case Lex::End:
                    if (m_pieceBegin < size) {
                        // A bracket left open at the end with nothing in it.
                        Finish(PieceKind::EmptyBracket, size);
                    }
                    return;
                case Lex::Script:
                    Take();
                    Finish(PieceKind::Script, m_last);
                    break;
                case Lex::Patch:
                    Take();
                    Finish(PieceKind::Patch, m_last);
                    break;
                case Lex::Open:
                case Lex::Blank:
                    Take();  // goes with the piece that follows
                    break;
                case Lex::Close:
                    Finish(PieceKind::EmptyBracket, Take().end);
                    break;
                case Lex::Letter:
                case Lex::Layout:
                case Lex::StrayClose:
                    ReadText();
                    break;
                case Lex::Byte:
                    if ((next.marks & kPlacedAddress) != 0) {
                        ReadAddress();
                    } else if (IsCodeByte(next.value)) {
                        ReadCode();
                    } else {
                        ReadLetters();
                    }
                    break;
                case Lex::Bad:
                    ReadBadToken();
                    break;
            }
        }
    }

private:
    // A unit is what the game reads as one byte: a byte token, a letter of
    // the text, or a bad token standing where a byte should be.
    Lexeme NextUnit() {
        for (;;) {
            if (m_ahead == 0) {
                m_last = m_lexer.SkipBlanks();  // blanks between bytes, without a lexeme each
            }
            const Lexeme lexeme = Take();
            switch (lexeme.kind) {
                case Lex::Open:
                case Lex::Close:
                case Lex::Blank:
                case Lex::Layout:
                case Lex::Script:
                case Lex::Patch:
                    continue;
                default:
                    return lexeme;
            }
        }
    }

    // One lexeme of look-ahead, two where letters written as bytes may go on.
    const Lexeme& Peek() {
        if (m_ahead == 0) {
            m_next[0] = m_lexer.Next();
            m_ahead = 1;
        }
        return m_next[0];
    }

    const Lexeme& PeekSecond() {
        Peek();
        if (m_ahead == 1) {
            m_next[1] = m_lexer.Next();
            m_ahead = 2;
        }
        return m_next[1];
    }

    Lexeme Take() {
        if (m_ahead == 0) {
            // Nothing looked at ahead: straight from the lexer, not through the
            // look-ahead slots.
            const Lexeme lexeme = m_lexer.Next();
            if (lexeme.kind == Lex::End) {
                m_next[0] = lexeme;  // the end is never taken; it stays ahead
                m_ahead = 1;
            } else {
                m_last = lexeme.end;
            }
            return lexeme;
        }
        const Lexeme lexeme = Peek();
        if (lexeme.kind != Lex::End) {
            if (m_ahead == 2) {
                m_next[0] = m_next[1];
            }
            --m_ahead;
            m_last = lexeme.end;
        }
        return lexeme;
    }

    // Ends the current piece after its last lexeme. Blanks after the last
    // token of a bracket, and the "]" that closes it, go with the piece.
    void FinishInBracket(PieceKind kind, const CodeRow* code = nullptr) {
        if (Peek().kind == Lex::Blank) {
            Take();
        }
        if (Peek().kind == Lex::Close) {
            Take();
        }
        Finish(kind, m_last, code);
    }

    void Finish(PieceKind kind, std::size_t end, const CodeRow* code = nullptr) {
        Piece piece;
        piece.kind = kind;
        piece.span = {m_pieceBegin, end};
        piece.code = code;
        piece.firstByte = m_pieceBytes;
        piece.byteCount = static_cast<std::uint32_t>(m_out.bytes.size()) - m_pieceBytes;
        piece.firstArgument = m_pieceArguments;
        piece.argumentCount = static_cast<std::uint32_t>(m_out.arguments.size()) - m_pieceArguments;
        // The brackets' findings that fall in this piece join its own, by position.
        while (m_nextBracket < m_brackets.size() && m_brackets[m_nextBracket].span.begin < end) {
            m_out.findings.push_back(m_brackets[m_nextBracket++]);
        }
        if (m_out.findings.size() - m_pieceFindings > 1) {  // most pieces have none
            std::stable_sort(
                m_out.findings.begin() + m_pieceFindings, m_out.findings.end(),
                [](const Finding& a, const Finding& b) { return a.span.begin < b.span.begin; });
            MergeBracketRuns();
        }
        piece.firstFinding = m_pieceFindings;
        piece.findingCount = static_cast<std::uint32_t>(m_out.findings.size()) - m_pieceFindings;
        if (m_take != nullptr) {
            (*m_take)(piece, m_out);
        } else {
            m_out.pieces.push_back(piece);
        }
        m_pieceBegin = end;
        m_pieceBytes = static_cast<std::uint32_t>(m_out.bytes.size());
        m_pieceArguments = static_cast<std::uint32_t>(m_out.arguments.size());
        m_pieceFindings = static_cast<std::uint32_t>(m_out.findings.size());
    }

    void AddFinding(FindingKind kind, Span span) { m_out.findings.push_back({kind, span}); }

    void PushByte(const Lexeme& unit) {
        if ((unit.marks & kPlacedAddress) != 0) {
            m_out.addressBytes.push_back(static_cast<std::uint32_t>(m_out.bytes.size()));
        }
        m_out.bytes.push_back(unit.value);
    }

    static bool IsRunFault(FindingKind kind) {
        return kind == FindingKind::UnclosedBracket || kind == FindingKind::EmptyBracket ||
               kind == FindingKind::StrayCloseBracket || kind == FindingKind::NoLetter;
    }

    // The same bracket fault again and again within a piece (100000 "[" in
    // a row, say), or letters the font lacks, are said once, with how many
    // there are.
    void MergeBracketRuns() {
        std::size_t out = m_pieceFindings;
        for (std::size_t in = m_pieceFindings; in < m_out.findings.size(); ++in) {
            const Finding& finding = m_out.findings[in];
            if (out > m_pieceFindings && IsRunFault(finding.kind) &&
                m_out.findings[out - 1].kind == finding.kind) {
                Finding& run = m_out.findings[out - 1];
                run.span.end = finding.span.end;
                run.count = std::max<std::uint32_t>(run.count, 1) + 1;
                continue;
            }
            m_out.findings[out++] = finding;
        }
        m_out.findings.resize(out);
    }

    void ReadText() {
        // Outside brackets everything up to the next "[" is text: with no
        // other lexeme waiting, the lexer skips there at once.
        Take();
        if (m_ahead == 0) {
            m_last = m_lexer.SkipText();
        } else {
            while (Peek().kind == Lex::Letter || Peek().kind == Lex::Layout ||
                   Peek().kind == Lex::StrayClose) {
                Take();
            }
        }
        NoteMissingLetters(m_pieceBegin, m_last);
        Finish(PieceKind::Text, m_last);
    }

    // The characters of plain text that the game's font has no letter for.
    void NoteMissingLetters(std::size_t begin, std::size_t end) {
        m_lexer.ForEachMissingLetter(begin, end, [this](Span letter) {
            if (m_out.findings.size() > m_pieceFindings &&
                m_out.findings.back().kind == FindingKind::NoLetter) {
                // A run is one finding, as MergeBracketRuns makes it, without a
                // finding for each of a long text's characters on the way.
                Finding& run = m_out.findings.back();
                run.span.end = letter.end;
                run.count = std::max<std::uint32_t>(run.count, 1) + 1;
            } else {
                AddFinding(FindingKind::NoLetter, letter);
            }
        });
    }

    static bool IsLetterByte(const Lexeme& lexeme) {
        return lexeme.kind == Lex::Byte && !IsCodeByte(lexeme.value) &&
               (lexeme.marks & kPlacedAddress) == 0;
    }

    // Bytes of an address standing where a code should: what the game reads
    // there is known only when the address is.
    void ReadAddress() {
        while (Peek().kind == Lex::Byte && (Peek().marks & kPlacedAddress) != 0) {
            PushByte(Take());
        }
        FinishInBracket(PieceKind::Address);
    }

    // Letters written as bytes, up to the end of their bracket.
    void ReadLetters() {
        for (;;) {
            PushByte(Take());
            if (IsLetterByte(Peek())) {
                continue;
            }
            if (Peek().kind == Lex::Blank && IsLetterByte(PeekSecond())) {
                Take();
                continue;
            }
            break;
        }
        FinishInBracket(PieceKind::Letters);
    }

    void ReadBadToken() {
        const Lexeme token = Take();
        AddBadTokenFinding(token);
        FinishInBracket(PieceKind::BadToken);
    }

    void AddBadTokenFinding(const Lexeme& token) {
        const std::string_view text = m_lexer.TokenText(token.begin, token.end);
        AddFinding(IsNothingChosen(text) ? FindingKind::NothingChosen : FindingKind::BadToken,
                   {token.begin, token.end});
    }

    // Takes one unit as an argument byte. Letters of the text count as bytes
    // too, as the game reads them; they are noted as lacking bytes.
    struct ByteRead {
        bool present = false;  // a byte, from a token or a letter
        std::uint8_t value = 0;
        Lexeme unit;
    };

    ByteRead ReadByte() {
        const Lexeme unit = NextUnit();
        switch (unit.kind) {
            case Lex::Byte:
                PushByte(unit);
                if ((unit.marks & kPlacedLetter) != 0) {
                    NoteLackingFromText(unit);
                }
                return {true, unit.value, unit};
            case Lex::Letter:
            case Lex::StrayClose:
                PushByte(unit);
                NoteLackingFromText(unit);
                return {true, unit.value, unit};
            case Lex::Bad:
                AddBadTokenFinding(unit);
                return {false, 0, unit};
            default:
                ++m_lackingBeyondEnd;
                return {false, 0, unit};
        }
    }

    void NoteLackingFromText(const Lexeme& unit) {
        if (m_lackingFromText == 0) {
            m_lackingSpan = {unit.begin, unit.end};
        }
        m_lackingSpan.end = unit.end;
        ++m_lackingFromText;
    }

    void ReadCode() {
        m_lackingFromText = 0;
        m_lackingBeyondEnd = 0;
        const Lexeme first = Take();
        PushByte(first);
        const CodeRow* code = nullptr;
        if (IsFamilyByte(first.value)) {
            const ByteRead second = ReadByte();
            if (second.present) {
                code = FindCode(first.value, second.value);
                if (code == nullptr && (first.marks & kPlacedOwnCommand) != 0) {
                    // A code the project's own command writes, which its own
                    // assembly adds: how many bytes it takes is not known
                    // here, so the rest of what the command writes goes with it.
                    AddFinding(FindingKind::ProjectCode, {first.begin, second.unit.end});
                    while ((Peek().kind == Lex::Byte || Peek().kind == Lex::Letter) &&
                           (Peek().marks & kPlacedOwnCommand) != 0 && Peek().begin == m_last &&
                           Peek().end == m_last) {
                        PushByte(Take());
                    }
                    FinishInBracket(PieceKind::UnknownCode);
                    return;
                }
                if (code == nullptr) {
                    AddFinding(FindingKind::UnknownCode, {first.begin, second.unit.end});
                }
            }
        } else {
            code = FindCode(first.value, -1);
        }
        if (code != nullptr) {
            for (const ArgLayout& layout : code->arguments) {
                if (layout.kind == ArgKind::None) {
                    break;
                }
                ReadArgument(layout);
            }
        }
        if (m_lackingFromText + m_lackingBeyondEnd > 0) {
            Finding lacking{FindingKind::MissingArguments, m_lackingSpan};
            if (m_lackingFromText == 0) {
                lacking.span = {m_lexer.Size(), m_lexer.Size()};
            }
            lacking.count = m_lackingFromText + m_lackingBeyondEnd;
            lacking.beyondEnd = m_lackingBeyondEnd;
            m_out.findings.push_back(lacking);
        }
        // A code that swallowed text ends in it; FinishInBracket then adds nothing.
        FinishInBracket(code != nullptr ? PieceKind::Code : PieceKind::UnknownCode, code);
    }

    void ReadArgument(const ArgLayout& layout) {
        switch (layout.kind) {
            case ArgKind::AddressList: {
                const Argument count = ReadFixed(kListCount);  // a copy: reading on may move it
                if (count.complete) {
                    for (std::uint32_t i = 0; i < count.value; ++i) {
                        ReadFixed(kListAddress);
                    }
                }
                break;
            }
            case ArgKind::Text:
                ReadChoiceText(layout);
                break;
            default:
                ReadFixed(layout);
                break;
        }
    }

    // An argument of a fixed number of bytes, low byte first.
    const Argument& ReadFixed(const ArgLayout& layout) {
        Argument argument;
        argument.layout = &layout;
        argument.firstByte = static_cast<std::uint32_t>(m_out.bytes.size());
        const std::size_t width = ArgumentWidth(layout.kind);
        bool started = false;
        for (std::size_t i = 0; i < width; ++i) {
            const ByteRead read = ReadByte();
            if (read.unit.kind != Lex::End) {
                if (!started) {
                    argument.span.begin = read.unit.begin;
                    started = true;
                }
                argument.span.end = read.unit.end;
            }
            if ((read.unit.marks & kPlacedAddress) != 0) {
                argument.address = true;
            }
            if (read.present) {
                argument.value |= static_cast<std::uint32_t>(read.value) << (8 * i);
            } else {
                argument.complete = false;
                argument.badToken = argument.badToken || read.unit.kind == Lex::Bad;
            }
        }
        if (!started) {
            argument.span = {m_lexer.Size(), m_lexer.Size()};
        }
        argument.byteCount = static_cast<std::uint32_t>(m_out.bytes.size()) - argument.firstByte;
        // An address known only when compiled has no value to judge here.
        const bool zeroRead = argument.complete && !argument.address && argument.value == 0;
        if (zeroRead) {
            if (layout.zero == ZeroMeans::WorkingMemory) {
                AddFinding(FindingKind::ZeroFromWorkingMemory, argument.span);
            } else if (layout.zero == ZeroMeans::ArgumentMemory) {
                AddFinding(FindingKind::ZeroFromArgumentMemory, argument.span);
            } else if (layout.zero == ZeroMeans::NoText) {
                AddFinding(FindingKind::ChoiceWithoutText, argument.span);
            } else if (layout.kind == ArgKind::Address) {
                AddFinding(FindingKind::NullAddress, argument.span);
            }
        }
        const bool zeroMeansMemory = zeroRead && layout.zero != ZeroMeans::Itself;
        const bool ffMeansSomething = argument.value == 0xFF && layout.ff != FfMeans::Nothing;
        // Letters that a short code swallows are told as lacking bytes, not as numbers.
        if (argument.complete && !argument.address && m_lackingFromText == 0 && !zeroMeansMemory &&
            !ffMeansSomething && !InRange(layout, argument.value)) {
            AddFinding(FindingKind::OutOfRange, argument.span);
        }
        // Text addresses are 24 bits wide: the fourth byte of every one is 00.
        if (argument.complete && !argument.address && layout.kind == ArgKind::Address &&
            argument.value > 0xFFFFFF) {
            AddFinding(FindingKind::HighAddress, argument.span);
        }
        m_out.arguments.push_back(argument);
        return m_out.arguments.back();
    }

    // Whether a number is one the game's table for it holds. A status is
    // checked against the group read just before it in the same code.
    bool InRange(const ArgLayout& layout, std::uint32_t value) const {
        if (layout.kind == ArgKind::Status) {
            for (std::size_t i = m_out.arguments.size(); i > m_pieceArguments; --i) {
                const Argument& group = m_out.arguments[i - 1];
                if (group.layout->kind == ArgKind::StatusGroup) {
                    const std::uint32_t statuses = StatusesInGroup(group.value);
                    // A group from memory, or one with no table here, leaves the status unchecked.
                    return !group.complete || statuses == 0 ||
                           (value >= 1 && value <= statuses + 1);
                }
            }
            return true;
        }
        const std::optional<ArgRange> range = KindRange(layout.kind);
        if (!range) {
            return true;
        }
        return value >= range->low && value <= range->high;
    }

    // A menu choice: letters up to the byte 02, or up to 01 and the address
    // the choice leads to. The game stores the first byte as a letter
    // whatever it is, so an empty choice swallows the end byte after it.
    void ReadChoiceText(const ArgLayout& layout) {
        Argument text;
        text.layout = &layout;
        text.firstByte = static_cast<std::uint32_t>(m_out.bytes.size());
        text.span = {m_last, m_last};
        bool first = true;
        for (;;) {
            const Lexeme unit = NextUnit();
            if (unit.kind == Lex::End) {
                text.complete = false;
                AddFinding(FindingKind::UnendedText, text.span);
                break;
            }
            const bool isByte = unit.kind != Lex::Bad;
            if (!first && unit.kind == Lex::Byte &&
                (unit.value == kTextEnd || unit.value == kTextEndWithAddress)) {
                text.byteCount = static_cast<std::uint32_t>(m_out.bytes.size()) - text.firstByte;
                m_out.arguments.push_back(text);
                PushByte(unit);
                if (unit.value == kTextEndWithAddress) {
                    ReadFixed(kChoiceAddress);
                }
                return;
            }
            if (first) {
                text.span.begin = unit.begin;
                if (unit.kind == Lex::Byte &&
                    (unit.value == kTextEnd || unit.value == kTextEndWithAddress)) {
                    AddFinding(FindingKind::EmptyChoice, {unit.begin, unit.end});
                }
            }
            first = false;
            text.span.end = unit.end;
            if (isByte) {
                PushByte(unit);
            } else {
                AddBadTokenFinding(unit);
            }
        }
        text.byteCount = static_cast<std::uint32_t>(m_out.bytes.size()) - text.firstByte;
        m_out.arguments.push_back(text);
    }

    Units m_lexer;
    std::array<Lexeme, 2> m_next{};
    int m_ahead = 0;
    std::size_t m_last = 0;  // end of the last lexeme taken

    std::vector<Finding> m_brackets;
    std::size_t m_nextBracket = 0;

    const PieceTaker* m_take;  // null: the pieces are kept
    Explanation& m_out;
    std::size_t m_pieceBegin = 0;
    std::uint32_t m_pieceBytes = 0;
    std::uint32_t m_pieceArguments = 0;
    std::uint32_t m_pieceFindings = 0;

    std::uint32_t m_lackingFromText = 0;
    std::uint32_t m_lackingBeyondEnd = 0;
    Span m_lackingSpan;
};

}  // namespace

bool Explanation::HasProblem(const Piece& piece) const {
    const std::span<const Finding> found = FindingsOf(piece);
    return std::any_of(found.begin(), found.end(),
                       [](const Finding& finding) { return IsProblem(finding.kind); });
}

bool Explanation::IsAddressByte(std::uint32_t index) const {
    return std::binary_search(addressBytes.begin(), addressBytes.end(), index);
}

Explanation Explain(std::string_view text) {
    Explanation out;
    ExplainInto(text, out);
    return out;
}

void ExplainInto(std::string_view text, Explanation& out) {
    Reader<TextUnits>(TextUnits(text), out).Run();
}

Explanation Explain(std::string_view text, const PieceTaker& take) {
    Explanation out;
    Reader<TextUnits>(TextUnits(text), out, &take).Run();
    return out;
}

Explanation ExplainPlaced(std::string_view text, const PlacedBytes& placed,
                          const PieceTaker& take) {
    Explanation out;
    Reader<PlacedUnits>(PlacedUnits(text, placed), out, &take).Run();
    return out;
}

std::vector<std::uint8_t> GameBytes(const Explanation& explanation, std::string_view text) {
    std::vector<std::uint8_t> bytes;
    for (const Piece& piece : explanation.pieces) {
        if (piece.kind == PieceKind::Patch) {
            continue;  // its bytes are written elsewhere
        }
        if (piece.kind != PieceKind::Text) {
            const auto own = explanation.BytesOf(piece);
            bytes.insert(bytes.end(), own.begin(), own.end());
            continue;
        }
        for (std::size_t at = piece.span.begin; at < piece.span.end; ++at) {
            if (const std::optional<std::uint8_t> byte = ByteOfLetter(text[at])) {
                bytes.push_back(*byte);
            }
        }
    }
    return bytes;
}

}  // namespace hexmonger::explain
