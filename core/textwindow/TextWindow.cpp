#include "core/textwindow/TextWindow.h"

#include <algorithm>
#include <utility>

#include "core/explain/GameNames.h"

namespace hexmonger::textwindow {

namespace {

using explain::Explanation;
using explain::Piece;
using explain::PieceKind;

// ---- The bytes of the game's text that the layout cares about.

constexpr std::uint8_t kSpace = 0x50;   // CHAR::SPACE (include/macros.asm)
constexpr std::uint8_t kBullet = 0x70;  // CHAR::BULLET
// Letters that UNKNOWN_C44E61 hands to UNKNOWN_C43F77, which writes each as
// a whole tile at the cursor's tile: the bytes 20 and 2F and CHAR::EQUIPPED
// (22). UNKNOWN_C445E1 counts 2F as 8 pixels; the preview moves the pen a
// tile for all three.
constexpr bool IsTileLetter(std::uint8_t byte) {
    return byte == 0x20 || byte == 0x22 || byte == 0x2F;
}
constexpr int kTileAdvance = 8;

// CHARACTER_PADDING: 1 in the US game (src/unknown/C2/C200D9.asm), added to
// every glyph's width by UNKNOWN_C44E61 and by the word measure UNKNOWN_C445E1.
constexpr int kCharacterPadding = 1;

// After a wrap, UNKNOWN_C44E61 moves the first letter 6 pixels in (UNKNOWN_C43D75 with 6).
constexpr int kWrapIndent = 6;

// The game's longest names: char_struct::name is 5 bytes, game_state's
// pet_name and favourite_food 6, and item, psi_teleport_destination and
// enemy_data names 25 (include/structs.asm, US).
constexpr std::size_t kLongestCharacterName = 5;
constexpr std::size_t kLongestGameStateName = 6;
constexpr std::size_t kLongestTableName = 25;
// Numbers: the preview takes seven digits, the widest the game's counters show.
constexpr std::size_t kLongestNumber = 7;

// ---- The text as a stream of steps: letters and the codes that move the pen.

enum class Op : std::uint8_t {
    Letter,                // a letter of the script itself, measured ahead for word wrap
    PrintedLetter,         // a letter a code prints, never measured ahead
    MeasureNext,           // the next `count` printed letters are measured as one (UNKNOWN_C447FB)
    Newline,               // 00
    NewlineUnlessAtStart,  // 01
    Wait,                  // 03, 13, 14
    ClearLine,             // 12
    ClearWindow,           // 18 06
    Font,                  // 1F 30, 1F 31: byte is the font
    OpenWindow,            // 18 01 XX: byte is the window
    End,                   // 02
    Entry,                 // a place where a text may begin (a CCScript label)
    Other,                 // any other code: moves nothing, but ends a measured word
};

// Which layout a step is for: both, or only the one with the names as set
// or only the one with the longest names (a name's letters differ).
enum class Variant : std::uint8_t { Both, AsSet, Longest };

// One step a letter: kept to 8 bytes, the layout's loop reads them all. A
// step's place in the text is worked out only when a finding or a line
// needs it (Window::At).
struct Step {
    std::uint32_t piece = 0;
    std::uint8_t count = 0;
    Variant variant = Variant::Both;
    Op op = Op::Other;
    std::uint8_t byte = 0;
};

// Which name table a printing code takes its text from.
enum class NameKind : std::uint8_t { Character, GameState, Table, Number };

std::size_t LongestOf(NameKind kind) {
    switch (kind) {
        case NameKind::Character:
            return kLongestCharacterName;
        case NameKind::GameState:
            return kLongestGameStateName;
        case NameKind::Table:
            return kLongestTableName;
        case NameKind::Number:
            return kLongestNumber;
    }
    return 0;
}

// CC_1C_TREE (src/text/ccs/tree_1C.asm): the codes that print a name or a
// number, and which name table bounds its length. Only 1C 06, 1C 0D and
// 1C 0E measure their text first (UNKNOWN_C447FB).
struct NameCode {
    std::uint8_t second;
    NameKind kind;
    bool measured;
};

constexpr NameCode kNameCodes[] = {
    {0x01, NameKind::Number, false},     // a value
    {0x02, NameKind::Character, false},  // a party member's name
    {0x05, NameKind::Table, false},      // an item's name
    {0x06, NameKind::Table, true},       // a teleport destination
    {0x0A, NameKind::Number, false},     // a number
    {0x0B, NameKind::Number, false},     // money
    {0x0D, NameKind::Table, true},       // the action's user
    {0x0E, NameKind::Table, true},       // the action's target
    {0x0F, NameKind::Number, false},     // the action's amount
};

const NameCode* FindNameCode(const explain::CodeRow& code) {
    if (code.first != 0x1C) {
        return nullptr;
    }
    for (const NameCode& row : kNameCodes) {
        if (row.second == code.second) {
            return &row;
        }
    }
    return nullptr;
}

// The game's byte for each character of a plain text, -1 for a character
// the explainer does not read as a letter.
using LetterTable = std::array<std::int16_t, 256>;

const LetterTable& LetterBytes() {
    static const LetterTable table = [] {
        LetterTable letters{};
        for (int c = 0; c < 256; ++c) {
            letters[static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(explain::ByteOfLetter(static_cast<char>(c)).value_or(-1));
        }
        letters[static_cast<unsigned char>(']')] = 0x8E;  // a stray "]", as the explainer reads it
        return letters;
    }();
    return table;
}

class StepWriter {
public:
    // With `writeBoth`, names are written for both layouts: as set, and at
    // their longest.
    StepWriter(const Explanation& explanation, std::string_view text, const TextSetup& setup,
               bool writeBoth, std::span<const std::uint32_t> entries)
        : m_explanation(explanation),
          m_text(text),
          m_setup(setup),
          m_entries(entries),
          m_writeBoth(writeBoth),
          m_letters(LetterBytes()) {
        m_steps.resize(kBatch + 64);
        m_widestLetter = Widest("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        m_widestDigit = Widest("0123456789");
    }

    /**
     * Hands the steps to `take` a batch at a time. A batch ends only after a
     * whole piece and where no word goes on, so that everything a step
     * measures ahead is in its batch.
     */
    template <class Take>
    void Write(Take&& take) {
        std::size_t entry = 0;
        for (std::uint32_t i = 0; i < m_explanation.pieces.size(); ++i) {
            m_piece = i;
            while (entry < m_entries.size() && m_entries[entry] < i) {
                ++entry;
            }
            if (entry < m_entries.size() && m_entries[entry] == i) {
                Add(Op::Entry);
            }
            WritePiece(m_explanation.pieces[i]);
            if (m_count >= kBatch && !EndsInAWord()) {
                take(std::span<const Step>(m_steps.data(), m_count));
                m_count = 0;
            }
        }
        take(std::span<const Step>(m_steps.data(), m_count));
    }

private:
    static constexpr std::size_t kBatch = 4096;

    bool EndsInAWord() const {
        const Step& last = m_steps[m_count - 1];
        return last.op == Op::Letter && last.byte != kSpace && last.byte >= 0x20;
    }

    std::uint8_t Widest(std::string_view letters) const {
        std::uint8_t best = 0;
        int bestWidth = -1;
        for (const char c : letters) {
            if (const auto byte = explain::ByteOfLetter(c)) {
                const int width = m_setup.main.widths[GlyphCell(*byte)];
                if (width > bestWidth) {
                    best = *byte;
                    bestWidth = width;
                }
            }
        }
        return best;
    }

    void Add(Op op, std::uint8_t byte = 0, std::size_t count = 0) {
        AddFor(m_variant, op, byte, count);
    }

    void AddFor(Variant variant, Op op, std::uint8_t byte, std::size_t count) {
        // Written into room made ahead, doubled when a long piece fills it:
        // one step a letter is the layout's busiest line.
        if (m_count == m_steps.size()) {
            m_steps.resize(m_steps.size() * 2);
        }
        m_steps[m_count++] = {m_piece, static_cast<std::uint8_t>(std::min<std::size_t>(count, 255)),
                              variant, op, byte};
    }

    // Plain text: the letters the game's font has; line breaks and the like
    // in the pasted text are not read (the explainer's own rule).
    void AddTextLetters(std::string_view letters, Op op) {
        for (const char letter : letters) {
            if (const std::int16_t byte = m_letters[static_cast<unsigned char>(letter)]; byte >= 0) {
                Add(op, static_cast<std::uint8_t>(byte));
            }
        }
    }

    // A name a code prints: the example, or the longest the game holds in
    // the widest letter. Some codes measure it first (UNKNOWN_C447FB).
    // A name a code prints: the example, or the longest the game holds in
    // the widest letter, or both, each for its own layout. Some codes
    // measure it first (UNKNOWN_C447FB).
    void AddName(std::string_view example, NameKind kind, bool measured) {
        if (m_writeBoth) {
            m_variant = Variant::AsSet;
            AddExampleName(example, measured);
            m_variant = Variant::Longest;
            AddLongestName(example, kind, measured);
            m_variant = Variant::Both;
        } else if (m_setup.longestNames) {
            AddLongestName(example, kind, measured);
        } else {
            AddExampleName(example, measured);
        }
    }

    void AddLongestName(std::string_view example, NameKind kind, bool measured) {
        const bool dollar = kind == NameKind::Number && !example.empty() && example[0] == '$';
        const std::size_t length = LongestOf(kind) + (dollar ? 1 : 0);
        const std::uint8_t letter = kind == NameKind::Number ? m_widestDigit : m_widestLetter;
        if (measured) {
            Add(Op::MeasureNext, 0, length);
        }
        for (std::size_t i = 0; i < length; ++i) {
            Add(Op::PrintedLetter, i == 0 && dollar ? *explain::ByteOfLetter('$') : letter);
        }
    }

    void AddExampleName(std::string_view example, bool measured) {
        if (measured) {
            std::size_t count = 0;
            for (const char c : example) {
                count += m_letters[static_cast<unsigned char>(c)] >= 0 ? 1 : 0;
            }
            Add(Op::MeasureNext, 0, count);
        }
        AddTextLetters(example, Op::PrintedLetter);
    }

    std::string_view CharacterName(std::uint32_t who) const {
        // 00 takes the argument memory: the preview shows the party's leader.
        const std::uint32_t index = who == 0 ? 0 : who - 1;
        return index < m_setup.names.characters.size() ? m_setup.names.characters[index]
                                                       : std::string_view{};
    }

    void WritePiece(const Piece& piece) {
        switch (piece.kind) {
            case PieceKind::Text:
                AddTextLetters(m_text.substr(piece.span.begin, piece.span.end - piece.span.begin),
                               Op::Letter);
                return;
            case PieceKind::Letters:
                for (const std::uint8_t byte : m_explanation.BytesOf(piece)) {
                    Add(Op::Letter, byte);
                }
                return;
            case PieceKind::Code:
                WriteCode(m_explanation, piece);
                return;
            case PieceKind::Command:
                WriteCommand(piece);
                return;
            case PieceKind::Script:
                return;  // CCScript that makes no bytes: the game's text goes on across it
            default:
                Add(Op::Other);  // unread by the game as the explainer sees it; ends a word
                return;
        }
    }

    // A CCScript command (next, end, ...) makes several codes: its bytes
    // are read as the explainer reads them written in brackets.
    void WriteCommand(const Piece& piece) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string written = "[";
        for (const std::uint8_t byte : m_explanation.BytesOf(piece)) {
            written += kHex[byte >> 4];
            written += kHex[byte & 0xF];
            written += ' ';
        }
        written += ']';
        const Explanation codes = explain::Explain(written);
        for (const Piece& code : codes.pieces) {
            if (code.kind == PieceKind::Code) {
                WriteCode(codes, code);
            } else if (code.kind == PieceKind::Letters) {
                for (const std::uint8_t byte : codes.BytesOf(code)) {
                    Add(Op::Letter, byte);
                }
            } else {
                Add(Op::Other);
            }
        }
    }

    void WriteCode(const Explanation& from, const Piece& piece) {
        const auto arguments = from.ArgumentsOf(piece);
        const std::uint32_t first = arguments.empty() ? 0 : arguments[0].value;
        const int code =
            piece.code->first << 8 | (piece.code->second < 0 ? 0xFF : piece.code->second);
        switch (code) {
            // DISPLAY_TEXT (src/text/display_text.asm): the one-byte codes.
            case 0x00FF:
                return Add(Op::Newline);
            case 0x01FF:
                return Add(Op::NewlineUnlessAtStart);
            case 0x02FF:
            case 0x0AFF:  // CC_0A: the text goes on at its address, what follows is not read
                return Add(Op::End);
            case 0x03FF:  // CC_13_14 with the prompt
            case 0x13FF:  // CC_13_14 without it
            case 0x14FF:  // CC_13_14 with it, in battle too
                return Add(Op::Wait);
            case 0x12FF:  // CC_12
                return Add(Op::ClearLine);
            case 0x15FF:  // common text: UNKNOWN_C445E1 measures its letters with the word
            case 0x16FF:
            case 0x17FF: {
                const std::string_view words =
                    explain::CommonText(static_cast<unsigned>(piece.code->first - 0x15), first);
                AddTextLetters(words, Op::Letter);
                return;
            }
            // CC_18_TREE (src/text/ccs/tree_18.asm)
            case 0x1801:
                return Add(Op::OpenWindow, static_cast<std::uint8_t>(first));
            case 0x1806:
                return Add(Op::ClearWindow);
            // CC_1F_TREE: the font of the window
            case 0x1F30:
                return Add(Op::Font, static_cast<std::uint8_t>(FontId::Main));
            case 0x1F31:
                return Add(Op::Font, static_cast<std::uint8_t>(FontId::MrSaturn));
            case 0x1C03:  // CC_1C_TREE: one letter, the argument
                Add(Op::Other);
                if (first >= 0x20) {
                    Add(Op::PrintedLetter, static_cast<std::uint8_t>(first));
                }
                return;
            default:
                Add(Op::Other);
                if (const NameCode* name = FindNameCode(*piece.code)) {
                    AddName(ExampleOf(name->second, first), name->kind, name->measured);
                }
                return;
        }
    }

    // What a printing code prints in the preview: the example names set,
    // the game's own names of items and places.
    std::string_view ExampleOf(std::uint8_t second, std::uint32_t argument) const {
        switch (second) {
            case 0x02:
                return argument <= 4 ? CharacterName(argument) : explain::PartyMemberName(argument);
            case 0x05:
                return explain::ItemName(argument);
            case 0x06:
                return explain::TeleportName(argument);
            case 0x0B:
                return m_setup.names.money;
            case 0x0D:
                return m_setup.names.battler;
            case 0x0E:
                return m_setup.names.target;
            default:
                return m_setup.names.number;
        }
    }

    const Explanation& m_explanation;
    std::string_view m_text;
    const TextSetup& m_setup;
    std::span<const std::uint32_t> m_entries;
    std::vector<Step> m_steps;
    std::size_t m_count = 0;  // steps written in the batch
    bool m_writeBoth = false;
    Variant m_variant = Variant::Both;
    std::uint32_t m_piece = 0;
    std::uint8_t m_widestLetter = 0;
    std::uint8_t m_widestDigit = 0;
    const LetterTable& m_letters;
};

// ---- The window: the pen, the lines and the pages.

class Window {
public:
    // Without `keepGlyphs` only the findings are wanted: lines are counted
    // and measured, their glyphs not kept.
    Window(const Explanation& explanation, std::string_view text, const TextSetup& setup,
           bool keepGlyphs)
        : m_pieces(explanation.pieces),
          m_text(text),
          m_setup(setup),
          m_skip(setup.longestNames ? Variant::AsSet : Variant::Longest),
          m_advances{AdvancesOf(setup.main), AdvancesOf(setup.mrSaturn)},
          m_keepGlyphs(keepGlyphs) {
        if (m_keepGlyphs) {
            m_out.glyphs.reserve(text.size() / 2 + 16);
        }
        StartPage(kStandardWindow, kStandardWindowSize, false);
    }

    void Take(std::span<const Step> steps) {
        m_steps = steps;
        m_placed = Placed{};
        for (m_at = 0; m_at < m_steps.size(); ++m_at) {
            const Step& step = m_steps[m_at];
            if (step.variant == m_skip) {
                continue;  // a name as the other layout prints it
            }
            if (m_ended && step.op != Op::Entry) {
                GoOnAfterEnd(step);
            }
            if (IsReadByDisplayText(step.op)) {
                WrapWord(step);
            }
            Do(step);
        }
    }

    Layout Finish() {
        FinishPage(true);
        return std::move(m_out);
    }

private:
    // Letters and codes of the script go through DISPLAY_TEXT's loop; what
    // a code prints does not.
    static bool IsReadByDisplayText(Op op) {
        return op != Op::PrintedLetter && op != Op::MeasureNext && op != Op::Entry;
    }

    const FontWidths& Font() const {
        return m_font == FontId::Main ? m_setup.main : m_setup.mrSaturn;
    }

    int Advance(std::uint8_t byte) const {
        return m_advances[static_cast<std::size_t>(m_font)][byte];
    }

    // How far each byte moves the pen, in each font, worked out once.
    using Advances = std::array<std::uint16_t, 256>;
    static Advances AdvancesOf(const FontWidths& font) {
        Advances advances{};
        for (int byte = 0; byte < 256; ++byte) {
            advances[static_cast<std::size_t>(byte)] =
                static_cast<std::uint16_t>(GlyphAdvance(font, static_cast<std::uint8_t>(byte)));
        }
        return advances;
    }

    Line& Current() { return m_out.lines.back(); }
    std::size_t LinesOnPage() const { return m_out.lines.size() - m_page.firstLine; }

    void AddFinding(FindingKind kind, const Step& step, int amount) {
        m_out.findings.push_back(
            {kind, m_out.pages.size(), LinesOnPage() - 1, step.piece, amount, At(step)});
    }

    // Where the step being laid out stands in the text, as a byte offset: a
    // letter of a text piece at its own character, any other step at its
    // piece's start. A text piece's steps are its characters that are
    // letters, in order, so the offset is found by counting them; the count
    // goes on from the last place asked in the same piece, as findings and
    // lines come in the order of their steps.
    std::uint32_t At(const Step& step) {
        const Piece& piece = m_pieces[step.piece];
        const auto begin = static_cast<std::uint32_t>(piece.span.begin);
        if (piece.kind != PieceKind::Text || step.op != Op::Letter) {
            return begin;
        }
        const LetterTable& letters = LetterBytes();
        const auto isLetter = [&](std::uint32_t offset) {
            return letters[static_cast<unsigned char>(m_text[offset])] >= 0;
        };
        if (m_placed.piece != step.piece || m_placed.step > m_at) {
            std::size_t first = m_at;
            while (first > 0 && m_steps[first - 1].piece == step.piece &&
                   m_steps[first - 1].op == Op::Letter) {
                --first;
            }
            std::uint32_t offset = begin;
            while (!isLetter(offset)) {
                ++offset;
            }
            m_placed = {step.piece, first, offset};
        }
        while (m_placed.step < m_at) {
            ++m_placed.offset;
            while (!isLetter(m_placed.offset)) {
                ++m_placed.offset;
            }
            ++m_placed.step;
        }
        return m_placed.offset;
    }

    // Word wrap, from DISPLAY_TEXT: with ENABLE_WORD_WRAP set, each time the
    // count of the word's letters runs out, UNKNOWN_C445E1 measures from the
    // byte about to be read up to the next space (50) or control code: each
    // letter its width plus CHARACTER_PADDING, 2F a tile. When the pen plus
    // the word passes the window's width (window_stats::width tiles of 8
    // pixels), it starts a new line and sets VWF_INDENT_NEW_LINE. The count
    // goes down by one for each byte read.
    void WrapWord(const Step& step) {
        if (m_wordLeft > 0) {
            --m_wordLeft;
            return;
        }
        int width = 0;
        std::uint32_t letters = 0;
        for (std::size_t i = m_at; i < m_steps.size(); ++i) {
            const Step& next = m_steps[i];
            if (next.op != Op::Letter || next.byte == kSpace || next.byte < 0x20) {
                break;
            }
            width += next.byte == 0x2F ? kTileAdvance : Advance(next.byte);
            ++letters;
        }
        m_wordLeft = letters > 0 ? letters - 1 : 0;
        if (m_x + width > m_size.TextWidth()) {
            NewLine();
            m_indent = true;
            if (width > m_size.TextWidth()) {
                AddFinding(FindingKind::WordTooWide, step, width - m_size.TextWidth());
                m_overflowNoted = true;
            }
        }
    }

    // PRINT_NEWLINE (src/text/print_newline.asm): the pen goes to the next
    // line; on the last line the window scrolls up one line (UNKNOWN_C437B8).
    void NewLine() {
        AddLine();
        m_x = 0;
        m_overflowNoted = false;
        const std::size_t rows = static_cast<std::size_t>(std::max(1, m_size.Lines()));
        if (LinesOnPage() - m_page.visibleFrom > rows) {
            m_page.visibleFrom = static_cast<std::uint32_t>(LinesOnPage() - rows);
        }
    }

    // UNKNOWN_C44E61, called by PRINT_LETTER: one letter at the pen.
    void Print(const Step& step) {
        const std::uint8_t byte = step.byte;
        if (!IsTileLetter(byte)) {
            if (m_indent) {
                // A space that starts a wrapped line is dropped; the first
                // other letter stands 6 pixels in unless it is the bullet.
                if (byte == kSpace) {
                    return;
                }
                m_x = 0;
                if (byte != kBullet) {
                    m_x += kWrapIndent;
                }
                m_indent = false;
            }
            if (Font().widths[GlyphCell(byte)] == 0 && !MissingGlyphNoted(step.piece, byte)) {
                AddFinding(FindingKind::MissingGlyph, step, byte);
            }
        }
        const int advance = Advance(byte);
        Line& line = Current();
        if (line.glyphCount++ == 0) {
            line.piece = step.piece;
            line.at = At(step);
        }
        if (m_keepGlyphs) {
            m_out.glyphs.push_back({step.piece, static_cast<std::int16_t>(m_x), byte, m_font});
        }
        m_x += advance;
        line.width = m_x;
        m_dirty = true;
        // A space past the edge shows nothing, so only letters overflow.
        if (m_x > m_size.TextWidth() && !m_overflowNoted && byte != kSpace) {
            m_overflowNoted = true;
            AddFinding(m_setup.longestNames && step.op == Op::PrintedLetter
                           ? FindingKind::OverflowWithLongestNames
                           : FindingKind::LineOverflow,
                       step, m_x - m_size.TextWidth());
        }
    }

    // One finding for a missing glyph however often a piece prints it.
    bool MissingGlyphNoted(std::uint32_t piece, std::uint8_t byte) const {
        return !m_out.findings.empty() && m_out.findings.back().kind == FindingKind::MissingGlyph &&
               m_out.findings.back().piece == piece && m_out.findings.back().amount == byte;
    }

    // UNKNOWN_C447FB: the printed text is measured whole, and goes to a new
    // line, indented, when it does not fit.
    void MeasureNext(const Step& step) {
        int width = 0;
        for (std::size_t i = m_at + 1; i < m_steps.size() && i <= m_at + step.count; ++i) {
            width += Advance(m_steps[i].byte);
        }
        if (m_x + width > m_size.TextWidth()) {
            NewLine();
            m_indent = true;
        }
    }

    void Do(const Step& step) {
        switch (step.op) {
            case Op::Letter:
            case Op::PrintedLetter:
                Print(step);
                break;
            case Op::MeasureNext:
                MeasureNext(step);
                break;
            case Op::Newline:
                NewLine();
                break;
            case Op::NewlineUnlessAtStart:
                // CC_01: GET_TEXT_X is 0 at a line's start.
                if (m_x != 0) {
                    NewLine();
                }
                break;
            case Op::Wait:
                FinishPage(false);
                break;
            case Op::ClearLine:
                Current() = Line{static_cast<std::uint32_t>(m_out.glyphs.size()), 0, 0, 0};
                m_x = 0;
                m_overflowNoted = false;
                m_dirty = true;
                break;
            case Op::ClearWindow:
                // What was on screen is gone: the page goes on from an empty window.
                AddLine();
                m_page.visibleFrom = static_cast<std::uint32_t>(LinesOnPage() - 1);
                m_x = 0;
                m_overflowNoted = false;
                m_dirty = true;
                break;
            case Op::Font:
                m_font = static_cast<FontId>(step.byte);
                break;
            case Op::OpenWindow:
                OpenWindow(step);
                break;
            case Op::End:
                EndText();
                break;
            case Op::Entry:
                if (std::exchange(m_ended, false)) {
                    StartAfresh();  // a text of its own begins: nothing is wrong
                }
                break;
            case Op::Other:
                break;
        }
    }

    void OpenWindow(const Step& step) {
        const std::uint8_t window = step.byte;
        WindowSize size = window < m_setup.windows.size() ? m_setup.windows[window] : WindowSize{};
        const bool known = size.TextWidth() > 0 && size.Lines() > 0;
        if (!known) {
            size = kStandardWindowSize;
        }
        if (m_dirty) {
            FinishPage(true);  // the window before stays as it was
        }
        StartPage(window, size, false);
        if (!known) {
            AddFinding(FindingKind::UnknownWindowSize, step, window);
        }
    }

    void AddLine() {
        m_out.lines.push_back({static_cast<std::uint32_t>(m_out.glyphs.size()), 0, 0, 0});
    }

    // A new page goes on from the lines on screen, copied to its own; the
    // last of them goes on growing, its glyphs still the last of all.
    void StartPage(std::uint8_t window, WindowSize size, bool carry) {
        Page next;
        next.window = window;
        next.size = size;
        next.firstLine = static_cast<std::uint32_t>(m_out.lines.size());
        if (carry) {
            const std::size_t from = m_page.firstLine + m_page.visibleFrom;
            const std::size_t to = m_out.lines.size();
            for (std::size_t i = from; i < to; ++i) {
                m_out.lines.push_back(m_out.lines[i]);
            }
            next.carried = static_cast<std::uint32_t>(to - from);
        } else {
            AddLine();
            m_x = 0;
            m_indent = false;
            m_overflowNoted = false;
        }
        m_page = next;
        m_size = size;
        m_dirty = false;
    }

    // A wait for a button ends what the player reads at once (CC_13_14).
    // Lines of this page that scrolled away before it were never seen. A
    // page that shows nothing new is not kept, unless the text shows nothing.
    void FinishPage(bool atEnd) {
        if (!m_dirty && (!atEnd || !m_out.pages.empty())) {
            return;
        }
        m_page.lineCount = static_cast<std::uint32_t>(LinesOnPage());
        std::size_t unread = 0;
        std::size_t firstUnread = 0;
        for (std::size_t i = m_page.carried; i < m_page.visibleFrom; ++i) {
            if (m_out.lines[m_page.firstLine + i].glyphCount > 0) {
                firstUnread = unread == 0 ? i : firstUnread;
                ++unread;
            }
        }
        if (unread > 0) {
            const Line& first = m_out.lines[m_page.firstLine + firstUnread];
            m_out.findings.push_back({FindingKind::ScrollsAwayUnread, m_out.pages.size(),
                                      firstUnread, first.piece, static_cast<int>(unread),
                                      first.at});
        }
        m_out.pages.push_back(m_page);
        if (!atEnd) {
            StartPage(m_page.window, m_size, true);
        }
    }

    // DISPLAY_TEXT returns at 02: the game never shows what follows. The
    // first text after an end is noted; what follows is laid out as a text
    // of its own (a pasted script holds many), in a fresh standard window.
    void EndText() { m_ended = true; }

    void GoOnAfterEnd(const Step& next) {
        m_ended = false;
        StartAfresh();
        if (!m_endNoted) {
            m_endNoted = true;
            AddFinding(FindingKind::TextAfterEnd, next, 0);
        }
    }

    void StartAfresh() {
        FinishPage(true);
        StartPage(kStandardWindow, kStandardWindowSize, false);
        m_font = FontId::Main;
        m_wordLeft = 0;
    }

    // The last step whose place in the text was worked out, in this batch.
    struct Placed {
        std::uint32_t piece = UINT32_MAX;
        std::size_t step = 0;
        std::uint32_t offset = 0;
    };

    std::span<const Piece> m_pieces;
    std::string_view m_text;
    const TextSetup& m_setup;
    Variant m_skip;                      // the steps of the other layout
    std::array<Advances, 2> m_advances;  // by FontId
    std::span<const Step> m_steps;       // the batch being laid out
    std::size_t m_at = 0;
    Placed m_placed;
    Layout m_out;
    Page m_page;
    WindowSize m_size = kStandardWindowSize;
    FontId m_font = FontId::Main;
    int m_x = 0;
    std::uint32_t m_wordLeft = 0;
    bool m_indent = false;         // VWF_INDENT_NEW_LINE
    bool m_overflowNoted = false;  // the current line's overflow is reported
    bool m_dirty = false;          // the page shows something new
    bool m_ended = false;          // an end code was read last
    bool m_endNoted = false;       // text after an end code is reported
    bool m_keepGlyphs = true;
};

Layout Run(const Explanation& explanation, std::string_view text, const TextSetup& setup,
           std::span<const std::uint32_t> entries) {
    Window window(explanation, text, setup, true);
    StepWriter(explanation, text, setup, false, entries)
        .Write([&window](std::span<const Step> steps) { window.Take(steps); });
    return window.Finish();
}

// The text laid out with the names as set, and beside it, from the same
// steps, with every name at its longest, of which only the findings are kept.
std::pair<Layout, Layout> RunWithLongestNames(const Explanation& explanation, std::string_view text,
                                              const TextSetup& setup,
                                              std::span<const std::uint32_t> entries) {
    TextSetup longest = setup;
    longest.longestNames = true;
    Window window(explanation, text, setup, true);
    Window worst(explanation, text, longest, false);
    StepWriter(explanation, text, setup, true, entries).Write([&](std::span<const Step> steps) {
        window.Take(steps);
        worst.Take(steps);
    });
    return {window.Finish(), worst.Finish()};
}

// Whether a code of the text prints a name or a number, whose longest form
// may make a line overflow.
bool PrintsNames(const Explanation& explanation) {
    return std::any_of(
        explanation.pieces.begin(), explanation.pieces.end(), [](const Piece& piece) {
            return piece.kind == PieceKind::Code && FindNameCode(*piece.code) != nullptr;
        });
}

// Where the first glyph of each of the given pieces shows (pieces in rising
// order): its page and line, or no place when the piece printed nothing.
// Glyphs are kept in the order of their pieces; the first line, in page
// order, that holds a glyph is where it first shows.
struct Place {
    std::size_t page = SIZE_MAX;
    std::size_t line = 0;
};

std::vector<Place> PlacesOfPieces(const Layout& layout, const std::vector<std::uint32_t>& pieces) {
    std::vector<Place> places(pieces.size());
    std::vector<std::uint32_t>
        glyphs;  // the first glyph of each piece, or of the next that printed
    std::vector<bool> printed;
    for (const std::uint32_t piece : pieces) {
        const auto first = std::lower_bound(
            layout.glyphs.begin(), layout.glyphs.end(), piece,
            [](const PlacedGlyph& glyph, std::uint32_t wanted) { return glyph.piece < wanted; });
        printed.push_back(first != layout.glyphs.end() && first->piece == piece);
        glyphs.push_back(static_cast<std::uint32_t>(first - layout.glyphs.begin()));
    }
    // The targets are in rising order of glyph (pieces rise with their
    // glyphs), so each line finds its own by a binary search.
    for (std::size_t p = 0; p < layout.pages.size(); ++p) {
        const std::span<const Line> lines = layout.LinesOf(layout.pages[p]);
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const std::uint32_t end = lines[l].firstGlyph + lines[l].glyphCount;
            for (auto at = std::lower_bound(glyphs.begin(), glyphs.end(), lines[l].firstGlyph);
                 at != glyphs.end() && *at < end; ++at) {
                const auto i = static_cast<std::size_t>(at - glyphs.begin());
                Place& place = places[i];
                if (printed[i] && place.page == SIZE_MAX) {
                    place = {p, l};
                }
            }
        }
    }
    return places;
}

}  // namespace

int GlyphAdvance(const FontWidths& font, std::uint8_t byte) {
    return IsTileLetter(byte) ? kTileAdvance : font.widths[GlyphCell(byte)] + kCharacterPadding;
}

TextSetup DefaultTextSetup() {
    TextSetup setup;
    setup.windows.resize(kStandardWindow + 1);
    setup.windows[kStandardWindow] = kStandardWindowSize;
    return setup;
}

Layout LayOut(const Explanation& explanation, std::string_view text, const TextSetup& setup,
              std::span<const std::uint32_t> entries) {
    if (setup.longestNames || !PrintsNames(explanation)) {
        return Run(explanation, text, setup, entries);
    }
    // The same text with every name at its longest: where it overflows and
    // the text as written does not, the finding goes to the name's piece.
    std::pair<Layout, Layout> runs = RunWithLongestNames(explanation, text, setup, entries);
    Layout layout = std::move(runs.first);
    const Layout& worst = runs.second;
    std::vector<bool> overflowing(explanation.pieces.size() + 1);  // reported by the layout already
    for (const Finding& own : layout.findings) {
        if (own.kind == FindingKind::LineOverflow && own.piece < overflowing.size()) {
            overflowing[own.piece] = true;
        }
    }
    std::vector<Finding> moved;
    std::vector<std::uint32_t> pieces;
    for (const Finding& finding : worst.findings) {
        if (finding.kind == FindingKind::OverflowWithLongestNames &&
            !(finding.piece < overflowing.size() && overflowing[finding.piece])) {
            moved.push_back(finding);
            pieces.push_back(finding.piece);
        }
    }
    if (moved.empty()) {
        return layout;
    }
    const std::vector<Place> places = PlacesOfPieces(layout, pieces);
    for (std::size_t i = 0; i < moved.size(); ++i) {
        Finding& finding = moved[i];
        const bool placed = places[i].page != SIZE_MAX;
        finding.page = placed ? places[i].page : std::min(finding.page, layout.pages.size() - 1);
        finding.line = placed ? places[i].line : 0;
        layout.findings.push_back(finding);
    }
    std::stable_sort(layout.findings.begin(), layout.findings.end(),
                     [](const Finding& a, const Finding& b) {
                         return a.page != b.page ? a.page < b.page : a.line < b.line;
                     });
    return layout;
}

std::string FindingText(const Finding& finding) {
    const std::string amount = std::to_string(finding.amount);
    switch (finding.kind) {
        case FindingKind::WordTooWide:
            return "A word is " + amount + " pixels wider than the line.";
        case FindingKind::LineOverflow:
            return "The line runs " + amount + " pixels past the window's edge.";
        case FindingKind::OverflowWithLongestNames:
            return "With the longest names the line runs " + amount +
                   " pixels past the window's edge.";
        case FindingKind::MissingGlyph: {
            static constexpr char kHex[] = "0123456789ABCDEF";
            const auto byte = static_cast<unsigned>(finding.amount);
            return std::string("The font has no glyph for the byte ") + kHex[(byte >> 4) & 0xF] +
                   kHex[byte & 0xF] + ".";
        }
        case FindingKind::TextAfterEnd:
            return "Text after the end code is never shown.";
        case FindingKind::ScrollsAwayUnread:
            return amount + (finding.amount == 1 ? " line scrolls" : " lines scroll") +
                   " away before the player can read it.";
        case FindingKind::UnknownWindowSize:
            return "The window table has no size for this window; the standard window's is used.";
    }
    return {};
}

}  // namespace hexmonger::textwindow
