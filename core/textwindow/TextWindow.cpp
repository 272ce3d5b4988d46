#include "core/textwindow/TextWindow.h"

#include <algorithm>
#include <utility>

#include "core/codetext/ByteText.h"
#include "core/explain/GameNames.h"

namespace hexmonger::textwindow {

namespace {

using explain::Explanation;
using explain::Piece;
using explain::PieceKind;

// ---- The bytes of the game's text that the layout cares about.

constexpr std::uint8_t kSpace = 0x50;   // CHAR::SPACE (include/macros.asm)
constexpr std::uint8_t kBullet = 0x70;  // CHAR::BULLET
constexpr std::uint8_t kDollar = 0x54;  // CHAR::DOLLAR
constexpr std::uint8_t kZero = 0x60;    // CHAR::ZERO
constexpr int kTileAdvance = 8;

// A cell of the font has a glyph when its width is 1 to the cell's 16
// pixels: CoilSnake writes 0 for a cell a project left empty, and the US
// game's own fonts give their 32 unused cells a width of 255.
constexpr int kCellWidth = 16;
bool HasGlyph(const FontWidths& font, std::uint8_t byte) {
    const int width = font.widths[GlyphCell(byte)];
    return width > 0 && width <= kCellWidth;
}

// CHARACTER_PADDING: 1 in the US game (src/unknown/C2/C200D9.asm), added to
// every glyph's width by UNKNOWN_C44E61, by the word measure UNKNOWN_C445E1
// and by the string measure UNKNOWN_C43E31.
constexpr int kCharacterPadding = 1;

// After a wrap, UNKNOWN_C44E61 moves the first letter 6 pixels in (UNKNOWN_C43D75 with 6).
constexpr int kWrapIndent = 6;

// The longest text a printing code can print where the game does not know
// it in advance, from the length the routine is handed (include/structs.asm,
// US): char_struct::name 5 (UNKNOWN_C1931B), game_state::pet_name and
// favourite_food 6, favourite_thing 12, mother2_playername 12,
// earthbound_playername 24 (the CC_1C_01_TABLE rows); PRINT_NUMBER prints at
// most 9,999,999, seven digits.
constexpr std::size_t kCharacterNameLength = 5;
constexpr std::size_t kPetNameLength = 6;
constexpr std::size_t kFoodLength = 6;
constexpr std::size_t kThingLength = 12;
constexpr std::size_t kMother2NameLength = 12;
constexpr std::size_t kPlayerNameLength = 24;
constexpr std::uint32_t kLargestNumber = 9'999'999;
constexpr std::size_t kLongestNumber = 7;
// PARTY_MEMBER::KING (include/enums.asm) and PLAYER_CHAR_COUNT (include/config.asm).
constexpr std::uint32_t kKing = 7;
constexpr std::uint32_t kPlayerCharacters = 4;

// CC_1C_01_TABLE (src/data/text/CC_1C_01_data.asm): rows 1 to 7 are the
// game's, then 22 rows for each character, the first of them its name.
constexpr std::uint32_t kGameWideStats = 8;
constexpr std::uint32_t kStatsPerCharacter = 22;

// ---- The text as a stream of steps: letters and the codes that move the pen.

enum class Op : std::uint8_t {
    Letter,                // a letter of the script itself, measured ahead for word wrap
    PrintedLetter,         // a letter a code prints, never measured ahead
    MeasureNext,           // the next `count` printed letters are measured as one (UNKNOWN_C447FB)
    AlignRight,            // the next `count` printed letters end at the line's right (C4507A)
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

// How a printing code measures what it prints before printing it.
enum class Measure : std::uint8_t {
    None,     // PRINT_LETTER, PRINT_NUMBER: printed as it comes, never measured
    Whole,    // UNKNOWN_C447FB: measured whole, to a new line when it does not fit
    ByWord,   // UNKNOWN_C4487C: each word with its space measured by UNKNOWN_C447FB
    AtRight,  // UNKNOWN_C4507A: right-aligned at the line's end, the pen then put back
};

// What a printing code prints: as the names are set, and at the longest the
// game can print there.
struct Printed {
    GameText asSet;
    GameText longest;
    Measure measure = Measure::None;
};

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

GameText Repeated(std::uint8_t byte, std::size_t count) {
    return GameText(count, static_cast<char>(byte));
}

GameText NumberText(std::uint32_t value) {
    GameText digits;
    for (const char c : std::to_string(std::min(value, kLargestNumber))) {
        digits += static_cast<char>(kZero + (c - '0'));
    }
    return digits;
}

// Pixels a text takes in a font, each letter with its padding.
int WidthOf(const FontWidths& font, std::string_view text) {
    int width = 0;
    for (const char c : text) {
        width += GlyphAdvance(font, static_cast<std::uint8_t>(c));
    }
    return width;
}

// The widest word of a text, as UNKNOWN_C4487C cuts it: each word with its space.
int WidestWord(const FontWidths& font, std::string_view text) {
    int widest = 0;
    int word = 0;
    for (const char c : text) {
        word += GlyphAdvance(font, static_cast<std::uint8_t>(c));
        if (static_cast<std::uint8_t>(c) == kSpace) {
            widest = std::max(widest, word);
            word = 0;
        }
    }
    return std::max(widest, word);
}

// The entry of a table that can overflow a line soonest: the widest word
// first, then the widest whole; the first of equals.
GameText WidestOf(const FontWidths& font, std::span<const GameText> table, bool byWord) {
    const GameText* best = nullptr;
    std::pair<int, int> bestWidths{-1, -1};
    for (const GameText& entry : table) {
        const std::pair<int, int> widths{byWord ? WidestWord(font, entry) : WidthOf(font, entry),
                                         WidthOf(font, entry)};
        if (widths > bestWidths) {
            best = &entry;
            bestWidths = widths;
        }
    }
    return best != nullptr ? *best : GameText();
}

// A built-in US name table (GameNames), as the game's bytes.
std::vector<GameText> BuiltInTable(std::string_view (*name)(std::uint32_t), std::uint32_t size) {
    std::vector<GameText> table;
    for (std::uint32_t i = 0; i < size; ++i) {
        table.push_back(GameTextOf(name(i)));
    }
    return table;
}

const std::vector<GameText>& BuiltInItems() {
    static const std::vector<GameText> items = BuiltInTable(explain::ItemName, 256);
    return items;
}

const std::vector<GameText>& BuiltInTeleports() {
    static const std::vector<GameText> teleports = BuiltInTable(explain::TeleportName, 17);
    return teleports;
}

class StepWriter {
public:
    // With `writeBoth`, names are written for both layouts: as set, and at
    // their longest.
    StepWriter(const Explanation& explanation, std::string_view text, const TextSetup& setup,
               bool writeBoth, std::span<const std::uint32_t> entries,
               std::span<const std::uint32_t> battleEntries)
        : m_explanation(explanation),
          m_text(text),
          m_setup(setup),
          m_entries(entries),
          m_battleEntries(battleEntries),
          m_writeBoth(writeBoth),
          m_letters(LetterBytes()) {
        m_steps.resize(kBatch + 64);
        m_widestLetter = Widest("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
        m_widestDigit = Widest("0123456789");
        const ExampleNames& names = m_setup.names;
        for (std::size_t i = 0; i < names.characters.size(); ++i) {
            m_characters[i] = GameTextOf(names.characters[i]);
        }
        m_pet = GameTextOf(names.pet);
        m_food = GameTextOf(names.food);
        m_thing = GameTextOf(names.thing);
        m_number = GameTextOf(names.number);
        m_money = GameTextOf(names.money);
        m_battler = GameTextOf(names.battler);
        m_target = GameTextOf(names.target);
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
                // The window its text is shown in: the battle window for a
                // text the game shows in battle.
                const bool battle = std::binary_search(m_battleEntries.begin(),
                                                       m_battleEntries.end(), i);
                Add(Op::Entry, battle ? kBattleWindow : kStandardWindow);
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
        // Written into room made ahead, doubled when a long piece fills it:
        // one step a letter is the layout's busiest line.
        if (m_count == m_steps.size()) {
            m_steps.resize(m_steps.size() * 2);
        }
        m_steps[m_count++] = {m_piece, static_cast<std::uint8_t>(std::min<std::size_t>(count, 255)),
                              m_variant, op, byte};
    }

    // Plain text: the letters the game's font has; line breaks and the like
    // in the pasted text are not read (the explainer's own rule).
    void AddTextLetters(std::string_view letters, Op op) {
        for (const char letter : letters) {
            if (const std::int16_t byte = m_letters[static_cast<unsigned char>(letter)];
                byte >= 0) {
                Add(op, static_cast<std::uint8_t>(byte));
            }
        }
    }

    // What a code prints, for the layout with the names as set, the one with
    // the longest, or both.
    void AddPrinted(const Printed& printed) {
        if (m_writeBoth && printed.asSet != printed.longest) {
            m_variant = Variant::AsSet;
            AddPrintedText(printed.asSet, printed.measure);
            m_variant = Variant::Longest;
            AddPrintedText(printed.longest, printed.measure);
            m_variant = Variant::Both;
        } else {
            AddPrintedText(m_setup.longestNames ? printed.longest : printed.asSet, printed.measure);
        }
    }

    void AddPrintedText(std::string_view text, Measure measure) {
        // The game's names stop at a 00 byte; none is longer than a step counts.
        text = text.substr(0, std::min<std::size_t>(text.find('\0'), 255));
        switch (measure) {
            case Measure::None:
                break;
            case Measure::Whole:
                Add(Op::MeasureNext, 0, text.size());
                break;
            case Measure::AtRight:
                Add(Op::AlignRight, 0, text.size());
                break;
            case Measure::ByWord:
                for (std::size_t start = 0; start < text.size();) {
                    std::size_t end = text.find(static_cast<char>(kSpace), start);
                    end = end == std::string_view::npos ? text.size() : end + 1;
                    Add(Op::MeasureNext, 0, end - start);
                    for (std::size_t i = start; i < end; ++i) {
                        Add(Op::PrintedLetter, static_cast<std::uint8_t>(text[i]));
                    }
                    start = end;
                }
                return;
        }
        for (const char c : text) {
            Add(Op::PrintedLetter, static_cast<std::uint8_t>(c));
        }
    }

    void WritePiece(const Piece& piece) {
        if (!IsDialogue(piece)) {
            return;  // not shown in the window: the game's text goes on across it
        }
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
            default:
                Add(Op::Other);  // unread by the game as the explainer sees it; ends a word
                return;
        }
    }

    // A CCScript command (next, end, ...) makes several codes: its bytes
    // are read as the explainer reads them written in brackets.
    void WriteCommand(const Piece& piece) {
        std::string written = "[";
        for (const std::uint8_t byte : m_explanation.BytesOf(piece)) {
            written += HexDigit(byte >> 4);
            written += HexDigit(byte & 0xF);
            written += ' ';
        }
        written += ']';
        const Explanation codes = explain::Explain(written);
        bool ended = false;
        for (const Piece& code : codes.pieces) {
            // What a command makes after its own goto or eob is reached by
            // its own jumps (a menu's options, an if's branches): a text
            // of its own, not text after the end.
            if (std::exchange(ended, false)) {
                Add(Op::Entry);
            }
            if (code.kind == PieceKind::Code) {
                ended = code.code->second < 0 && (code.code->first == 0x02 || code.code->first == 0x0A);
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
            // CC_18_03 (switch_to_window.asm) → SET_WINDOW_FOCUS: the text goes
            // on in that window, laid out here as a fresh page of it.
            case 0x1803:
                return Add(Op::OpenWindow, static_cast<std::uint8_t>(first));
            case 0x1806:
                return Add(Op::ClearWindow);
            // CC_1F_TREE: the font of the window
            case 0x1F30:
                return Add(Op::Font, static_cast<std::uint8_t>(FontId::Main));
            case 0x1F31:
                return Add(Op::Font, static_cast<std::uint8_t>(FontId::MrSaturn));
            default:
                break;
        }
        // A code ends the word DISPLAY_TEXT measures (UNKNOWN_C445E1 stops at
        // a byte below 20); what a printing code prints comes after it.
        Add(Op::Other);
        if (piece.code->first == 0x1C) {
            if (const std::optional<Printed> printed = PrintedBy(piece.code->second, first)) {
                AddPrinted(*printed);
            }
        }
    }

    // ---- CC_1C_TREE (src/text/ccs/tree_1C.asm): what each printing code
    // prints and how it measures it. 00 as the argument takes the number
    // from the argument memory, unknown here: the preview prints an example.
    // The codes of tree 19 print nothing (19 02 keeps its text for a menu).
    std::optional<Printed> PrintedBy(std::int16_t second, std::uint32_t argument) const {
        switch (second) {
            case 0x01:  // CC_1C_01 (print_stat.asm) → UNKNOWN_C19249
                return Stat(argument);
            case 0x02:  // CC_1C_02 (print_character_name.asm) → UNKNOWN_C1931B
                return CharacterName(argument);
            case 0x03:  // CC_1C_03 (print_character.asm): one letter by PRINT_LETTER
                if (argument < 0x20) {
                    return std::nullopt;
                }
                return Printed{Repeated(static_cast<std::uint8_t>(argument), 1),
                               Repeated(static_cast<std::uint8_t>(argument), 1), Measure::None};
            case 0x05:  // CC_1C_05 (print_item_name.asm) → UNKNOWN_C19216 → UNKNOWN_C4487C
                return TableName(m_items, m_widestItem, argument, Measure::ByWord);
            case 0x06:  // CC_1C_06 (print_teleport_destination_name.asm) → UNKNOWN_C447FB
                return TableName(m_teleports, m_widestTeleport, argument, Measure::Whole);
            case 0x0A:  // CC_1C_0A (print_number.asm) → PRINT_NUMBER
                return Number(argument, m_number, Measure::None);
            case 0x0B:  // CC_1C_0B (print_money_amount.asm) → UNKNOWN_C4507A
                return Number(argument, m_money, Measure::AtRight);
            case 0x0D:  // the action's user: RETURN_BATTLE_ATTACKER_ADDRESS → UNKNOWN_C447FB
                return BattleName(m_battler);
            case 0x0E:  // the action's target: RETURN_BATTLE_TARGET_ADDRESS → UNKNOWN_C447FB
                return BattleName(m_target);
            case 0x0F:  // the action's amount: PRINT_NUMBER
                return Number(0, m_number, Measure::None);
            case 0x12:  // CC_1C_12 (print_psi_name.asm) → UNKNOWN_C1CA06 → GET_PSI_NAME →
                        // UNKNOWN_C447FB; the preview leaves the PSI's letter out
                return Typed(m_thing, kThingLength);
            default:
                return std::nullopt;
        }
    }

    // A name the player types: as set, and its field full of the widest letter.
    Printed Typed(const GameText& example, std::size_t length) const {
        return {example, Repeated(m_widestLetter, length), Measure::Whole};
    }

    // UNKNOWN_C19249: CC_1C_01_TABLE's strings go through UNKNOWN_C447FB,
    // its numbers through PRINT_NUMBER.
    Printed Stat(std::uint32_t stat) const {
        switch (stat) {
            case 1:
                return Typed(m_characters[0], kMother2NameLength);
            case 2:
                return Typed(m_characters[0], kPlayerNameLength);
            case 3:
                return Typed(m_pet, kPetNameLength);
            case 4:
                return Typed(m_food, kFoodLength);
            case 5:
                return Typed(m_thing, kThingLength);
            default:
                break;
        }
        if (stat >= kGameWideStats && (stat - kGameWideStats) % kStatsPerCharacter == 0) {
            const std::uint32_t character = (stat - kGameWideStats) / kStatsPerCharacter;
            if (character < m_characters.size()) {
                return Typed(m_characters[character], kCharacterNameLength);
            }
        }
        return Number(0, m_number, Measure::None);
    }

    // UNKNOWN_C1931B: characters 1 to 4 (PLAYER_CHAR_COUNT) print their
    // char_struct::name, the dog (KING) game_state::pet_name, every other
    // party member the name of its enemy_data, each by UNKNOWN_C447FB.
    Printed CharacterName(std::uint32_t member) const {
        if (member == 0 || member == 0xFF) {
            // The party member the text keeps in memory: the leader as the
            // example, the longest name a player types, the dog's, at the longest.
            return {m_characters[0], Repeated(m_widestLetter, kPetNameLength), Measure::Whole};
        }
        if (member <= kPlayerCharacters) {
            return {m_characters[member - 1], Repeated(m_widestLetter, kCharacterNameLength),
                    Measure::Whole};
        }
        if (member == kKing) {
            return Typed(m_pet, kPetNameLength);
        }
        const GameText name = GameTextOf(explain::PartyMemberName(member));
        return {name, name, Measure::Whole};
    }

    // A name from a table: the entry the code names, or for 00 the first
    // named entry and, at the longest, the table's widest (found once).
    Printed TableName(const std::vector<GameText>& table, std::optional<GameText>& widest,
                      std::uint32_t entry, Measure measure) const {
        if (entry != 0) {
            const GameText name = entry < table.size() ? table[entry] : GameText();
            return {name, name, measure};
        }
        const auto named = std::find_if(table.begin() + (table.empty() ? 0 : 1), table.end(),
                                        [](const GameText& name) { return !name.empty(); });
        if (!widest) {
            widest = WidestOf(m_setup.main, table, measure == Measure::ByWord);
        }
        return {named != table.end() ? *named : GameText(), *widest, measure};
    }

    // PRINT_NUMBER (print_number.asm) prints at most 9,999,999; UNKNOWN_C4507A
    // puts the dollar sign before the digits.
    Printed Number(std::uint32_t value, const GameText& example, Measure measure) const {
        const GameText sign = measure == Measure::AtRight ? Repeated(kDollar, 1) : GameText();
        const GameText digits = value != 0 ? NumberText(value) : example;
        const GameText longest = value != 0 ? digits : Repeated(m_widestDigit, kLongestNumber);
        return {sign + digits, sign + longest, measure};
    }

    // The action's user and target: a party member's name or an enemy's,
    // the widest enemy of the project's table at the longest.
    Printed BattleName(const GameText& example) const {
        if (!m_widestBattler) {
            m_widestBattler = Repeated(m_widestLetter, kCharacterNameLength);
            const GameText enemy = WidestOf(m_setup.main, m_setup.tables.enemies, false);
            if (WidthOf(m_setup.main, enemy) > WidthOf(m_setup.main, *m_widestBattler)) {
                m_widestBattler = enemy;
            }
        }
        return {example, *m_widestBattler, Measure::Whole};
    }

    const Explanation& m_explanation;
    std::string_view m_text;
    const TextSetup& m_setup;
    std::span<const std::uint32_t> m_entries;
    std::span<const std::uint32_t> m_battleEntries;  // of m_entries, those shown in battle
    std::vector<Step> m_steps;
    std::size_t m_count = 0;  // steps written in the batch
    bool m_writeBoth = false;
    Variant m_variant = Variant::Both;
    std::uint32_t m_piece = 0;
    std::uint8_t m_widestLetter = 0;
    std::uint8_t m_widestDigit = 0;
    std::array<GameText, 4> m_characters;
    GameText m_pet, m_food, m_thing, m_number, m_money, m_battler, m_target;
    const std::vector<GameText>& m_items =
        m_setup.tables.items.empty() ? BuiltInItems() : m_setup.tables.items;
    const std::vector<GameText>& m_teleports =
        m_setup.tables.teleports.empty() ? BuiltInTeleports() : m_setup.tables.teleports;
    const LetterTable& m_letters;
    // The widest names of the tables, found when a code first needs them.
    mutable std::optional<GameText> m_widestItem;
    mutable std::optional<GameText> m_widestTeleport;
    mutable std::optional<GameText> m_widestBattler;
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
          m_standard(StandardWindowOf(setup)),
          m_skip(setup.longestNames ? Variant::AsSet : Variant::Longest),
          m_advances{AdvancesOf(setup.main), AdvancesOf(setup.mrSaturn)},
          m_keepGlyphs(keepGlyphs) {
        if (m_keepGlyphs) {
            m_out.glyphs.reserve(text.size() / 2 + 16);
        }
        StartPage(kStandardWindow, m_standard, false);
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
                GoOnAfterEnd();
            }
            if (m_afterEnd && (step.op == Op::Letter || step.op == Op::PrintedLetter)) {
                NoteTextAfterEnd(step);
            }
            if (IsReadByDisplayText(step.op)) {
                WrapWord(step);
            }
            Do(step);
        }
    }

    Layout Finish() {
        EndSpill();
        FinishPage(PageEnd::End, true);
        return std::move(m_out);
    }

private:
    // Letters and codes of the script go through DISPLAY_TEXT's loop; what
    // a code prints does not.
    static bool IsReadByDisplayText(Op op) {
        return op == Op::Letter || (op >= Op::Newline && op != Op::Entry);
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
    int TextWidth() const { return m_size.TextWidth(); }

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
    std::uint32_t At(const Step& step) { return At(step, m_at); }

    std::uint32_t At(const Step& step, std::size_t index) {
        const Piece& piece = m_pieces[step.piece];
        const auto begin = static_cast<std::uint32_t>(piece.span.begin);
        if (piece.kind != PieceKind::Text || step.op != Op::Letter) {
            return begin;
        }
        const LetterTable& letters = LetterBytes();
        const auto isLetter = [&](std::uint32_t offset) {
            return letters[static_cast<unsigned char>(m_text[offset])] >= 0;
        };
        if (m_placed.piece != step.piece || m_placed.step > index) {
            std::size_t first = index;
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
        while (m_placed.step < index) {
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
    // pixels), it starts a new line (PRINT_NEWLINE) and sets
    // VWF_INDENT_NEW_LINE. The count goes down by one for each byte read.
    void WrapWord(const Step& step) {
        if (m_wordLeft > 0) {
            --m_wordLeft;
            return;
        }
        int width = 0;
        std::uint32_t letters = 0;
        for (std::size_t i = m_at; i < m_steps.size(); ++i) {
            const Step& next = m_steps[i];
            if (next.variant == m_skip) {
                continue;
            }
            if (next.op != Op::Letter || next.byte == kSpace || next.byte < 0x20) {
                break;
            }
            width += next.byte == 0x2F ? kTileAdvance : Advance(next.byte);
            ++letters;
        }
        m_wordLeft = letters > 0 ? letters - 1 : 0;
        if (m_x + width > TextWidth()) {
            NewLine();
            m_indent = true;
            if (width > TextWidth()) {
                AddFinding(FindingKind::WordTooWide, step, width - TextWidth());
                m_overflowNoted = true;
            }
        }
    }

    // UNKNOWN_C447FB: the printed text is measured whole (UNKNOWN_C43E31,
    // each letter its width plus CHARACTER_PADDING), and goes to a new line,
    // indented, when the pen plus it passes the window's width. The pen is
    // (text_x - 1) tiles plus VWF_X's pixels, so at a line's start, where
    // text_x is 0, the text has a tile more before it wraps.
    void MeasureNext(const Step& step) {
        EndSpill();  // the game measures the name afresh: it wraps as a word does
        const int width = PrintedWidth(step.count);
        const int pen = m_rowStart ? m_x - kTileAdvance : m_x;
        if (pen + width > TextWidth()) {
            NewLine();
            m_indent = true;
        }
        if (width > TextWidth()) {
            // A name no line holds: the game runs it past the edge.
            AddFinding(m_setup.longestNames ? FindingKind::OverflowWithLongestNames
                                            : FindingKind::WordTooWide,
                       step, width - TextWidth());
            m_overflowNoted = true;
        }
    }

    // The pixels of the next `count` printed letters of the layout.
    int PrintedWidth(std::size_t count) const {
        int width = 0;
        for (std::size_t i = m_at + 1, taken = 0; i < m_steps.size() && taken < count; ++i) {
            if (m_steps[i].variant == m_skip) {
                continue;
            }
            width += Advance(m_steps[i].byte);
            ++taken;
        }
        return width;
    }

    // UNKNOWN_C4507A: the dollar sign and the digits stand so that they end
    // a tile and a padding pixel before the line's end (the last tile holds
    // tile 24 of the window's graphics); the cursor then goes back to its
    // tile (UNKNOWN_C438A5 → UNKNOWN_C43874, after UNKNOWN_C43CAA starts a
    // fresh tile), so the pen stands at the start of the tile after its own.
    void AlignRight(const Step& step) {
        m_alignedLeft = step.count;
        m_penBeforeAligned = m_x == 0 && m_rowStart ? 0 : (m_x / kTileAdvance + 1) * kTileAdvance;
        m_x = TextWidth() - kTileAdvance - PrintedWidth(step.count) - kCharacterPadding;
        if (m_alignedLeft == 0) {
            m_x = m_penBeforeAligned;
        }
    }

    // PRINT_NEWLINE (src/text/print_newline.asm): the pen goes to the next
    // line; on the last line the window scrolls up one line (UNKNOWN_C437B8).
    void NewLine() {
        EndSpill();
        NextRow();
    }

    void NextRow() {
        const std::size_t rows = static_cast<std::size_t>(std::max(1, m_size.Lines()));
        if (LinesOnPage() - m_page.visibleFrom >= rows) {
            Scroll();
        }
        AddLine();
        m_x = 0;
        m_rowStart = true;
        m_overflowNoted = false;
    }

    // The window is full and a line must go: the player has seen the
    // window as it is (a page of its own when it shows something new), and
    // its top line leaves.
    void Scroll() {
        if (m_dirty) {
            FinishPage(PageEnd::Scroll);
        }
        const std::uint32_t leaving = m_page.visibleFrom;
        LineLeaves(m_out.lines[m_page.firstLine + leaving], leaving);
        ++m_page.visibleFrom;
    }

    // A line leaves the window: read if it was on screen at the last wait,
    // otherwise unread when it shows anything. It is found on the page
    // that showed it last.
    void LineLeaves(const Line& line, std::uint32_t index) {
        if (m_readOnScreen > 0) {
            --m_readOnScreen;
            return;
        }
        if (line.glyphCount == 0) {
            return;
        }
        if (m_unread++ == 0) {
            m_firstUnread = line;
            const bool shownBefore =
                index < m_page.carried && !m_out.pages.empty() && m_page.visibleFrom == 0;
            m_firstUnreadPage = shownBefore ? m_out.pages.size() - 1 : m_out.pages.size();
            m_firstUnreadLine = shownBefore ? m_out.pages.back().visibleFrom + index : index;
        }
    }

    // UNKNOWN_C44E61, called by PRINT_LETTER: one letter at the pen.
    void Print(const Step& step) {
        const std::uint8_t byte = step.byte;
        if (m_spill.active && byte == kSpace) {
            EndSpill();  // the run that reached the edge ends with the word
        }
        if (!IsWindowTile(byte)) {
            // UNKNOWN_C4507A clears VWF_INDENT_NEW_LINE while it prints.
            if (m_indent && m_alignedLeft == 0) {
                // A space that starts a wrapped line is dropped; the first
                // other letter stands 6 pixels in unless it is the bullet.
                if (byte == kSpace) {
                    return;
                }
                if (byte != kBullet) {
                    m_x = kWrapIndent;
                }
                m_indent = false;
            }
            if (!HasGlyph(Font(), byte) && !MissingGlyphNoted(step.piece, byte)) {
                AddFinding(FindingKind::MissingGlyph, step, byte);
            }
        }
        if (m_spill.active && m_alignedLeft == 0) {
            // What a code prints unmeasured goes on at the next row's start;
            // anything else begins afresh there, measured.
            if (step.op == Op::PrintedLetter && step.piece == m_spill.step.piece) {
                m_spill.goesOn = true;
                m_spill.pixels += Advance(byte);
            } else {
                EndSpill();
            }
        }
        const int advance = Advance(byte);
        Line& line = Current();
        if (line.glyphCount++ == 0) {
            line.piece = step.piece;
            line.at = At(step);
        }
        const int x = m_x;
        if (m_keepGlyphs) {
            m_out.glyphs.push_back({step.piece, static_cast<std::int16_t>(x), byte, m_font});
        }
        m_x += advance;
        m_rowStart = false;
        line.width = m_x;
        m_dirty = true;
        if (m_alignedLeft > 0) {
            if (--m_alignedLeft == 0) {
                m_x = m_penBeforeAligned;
            }
            return;
        }
        if (m_x >= TextWidth() && TextWidth() > 0) {
            ReachEdge(step, x, byte);
        }
    }

    // UNKNOWN_C44DCA → UNKNOWN_C44C8C: when the pen moves into the tile past
    // the window's width, that tile goes to the next row's start (or the
    // window scrolls, UNKNOWN_C437B8) and VWF_INDENT_NEW_LINE is set; the
    // text goes on there. The pixels of a glyph past the edge stand in that
    // tile, which the next letter's indent (UNKNOWN_C43D75 → UNKNOWN_C43D24)
    // clears. What reaches the edge is a problem when a glyph is cut or the
    // run goes on with a letter on the next row.
    void ReachEdge(const Step& step, int glyphX, std::uint8_t byte) {
        const int cut =
            IsWindowTile(byte) ? 0 : glyphX + Font().widths[GlyphCell(byte)] - TextWidth();
        const int beyond = m_x - TextWidth();
        // Inside a word too wide for any line the word is reported already;
        // a space that reaches the edge ends the line as a wrap does.
        const bool inTooWideWord = step.op == Op::Letter && m_wordLeft > 0;
        if (!m_spill.active && !m_overflowNoted && !inTooWideWord && byte != kSpace) {
            m_spill = {true,
                       cut > 0,
                       false,
                       beyond,
                       step,
                       At(step),
                       m_out.pages.size(),
                       LinesOnPage() - 1};
        }
        NextRow();
        m_x = beyond;
        m_rowStart = false;
        m_indent = true;
    }

    // The run that reached the edge has ended: report it when it cut a
    // glyph or went on with a letter.
    void EndSpill() {
        if (!m_spill.active) {
            return;
        }
        m_spill.active = false;
        if (!m_spill.cut && !m_spill.goesOn) {
            return;
        }
        const bool longest = m_setup.longestNames && m_spill.step.op == Op::PrintedLetter;
        if (longest && !m_keepGlyphs) {
            // Beside the layout as written, the longest names count only where
            // no line could hold them (MeasureNext) or the window scrolls
            // more: where a number prints at its longest depends on values
            // the text does not know.
            return;
        }
        const FindingKind kind =
            longest ? FindingKind::OverflowWithLongestNames : FindingKind::LineOverflow;
        m_out.findings.push_back({kind, m_spill.page, m_spill.line, m_spill.step.piece,
                                  std::max(1, m_spill.pixels), m_spill.at});
    }

    // One finding for a missing glyph however often a piece prints it.
    bool MissingGlyphNoted(std::uint32_t piece, std::uint8_t byte) const {
        for (auto it = m_out.findings.rbegin(); it != m_out.findings.rend(); ++it) {
            if (it->piece != piece) {
                return false;
            }
            if (it->kind == FindingKind::MissingGlyph && it->amount == byte) {
                return true;
            }
        }
        return false;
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
            case Op::AlignRight:
                AlignRight(step);
                break;
            case Op::Newline:
                NewLine();
                break;
            case Op::NewlineUnlessAtStart:
                // CC_01: GET_TEXT_X is 0 at a line's start.
                if (!m_rowStart) {
                    NewLine();
                }
                break;
            case Op::Wait:
                EndSpill();
                FinishPage(PageEnd::Wait);
                break;
            case Op::ClearLine:
                // CC_12 (clear_line.asm): the line is emptied and the pen goes to its start.
                EndSpill();
                Current() = Line{static_cast<std::uint32_t>(m_out.glyphs.size()), 0, 0, 0};
                m_x = 0;
                m_rowStart = true;
                m_overflowNoted = false;
                m_dirty = true;
                break;
            case Op::ClearWindow:
                ClearWindow();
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
                // A text of its own begins: nothing is wrong. A text shown in
                // another window starts there unless the text before runs on into it.
                if (std::exchange(m_ended, false) || (step.byte != m_page.window && !m_dirty)) {
                    StartAfresh(step.byte);
                    m_battleText = step.byte == kBattleWindow;
                }
                m_afterEnd = false;
                m_endNoted = false;  // each text's own dead text is reported
                break;
            case Op::Other:
                break;
        }
    }

    // 18 06: what was on screen is gone; the player saw it as it was, and
    // the lines not read at a wait were never read.
    void ClearWindow() {
        EndSpill();
        if (m_dirty) {
            FinishPage(PageEnd::Clear);
        }
        for (std::size_t i = m_page.visibleFrom; i < LinesOnPage(); ++i) {
            LineLeaves(m_out.lines[m_page.firstLine + i], static_cast<std::uint32_t>(i));
        }
        m_readOnScreen = 0;
        AddLine();
        m_page.visibleFrom = static_cast<std::uint32_t>(LinesOnPage() - 1);
        m_x = 0;
        m_rowStart = true;
        m_overflowNoted = false;
    }

    void OpenWindow(const Step& step) {
        EndSpill();
        const std::uint8_t window = step.byte;
        WindowSize size = window < m_setup.windows.size() ? m_setup.windows[window] : WindowSize{};
        const bool known = size.TextWidth() > 0 && size.Lines() > 0;
        if (!known) {
            size = m_standard;
        }
        if (m_dirty) {
            FinishPage(PageEnd::Window);  // the window before stays as it was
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
            m_rowStart = true;
            m_indent = false;
            m_overflowNoted = false;
            m_readOnScreen = 0;
        }
        m_page = next;
        m_size = size;
        m_dirty = false;
    }

    // A screen the player sees ends. At a wait for a button (CC_13_14), or
    // at the text's end, the player reads what is on screen: the lines that
    // left the window since the last such rest were never read. A page that
    // shows nothing new is not kept, unless the whole text shows nothing
    // (`last`: the layout's end).
    void FinishPage(PageEnd end, bool last = false) {
        const bool atRest = end == PageEnd::Wait || end == PageEnd::End || end == PageEnd::Window;
        // Battle text runs through the battle window's two lines as it is
        // typed, the game's own text as much as any: what scrolls there was seen.
        if (atRest && m_unread > 0 && !m_battleText) {
            m_out.findings.push_back({FindingKind::ScrollsAwayUnread, m_firstUnreadPage,
                                      m_firstUnreadLine, m_firstUnread.piece,
                                      static_cast<int>(m_unread), m_firstUnread.at});
        }
        if (atRest) {
            m_unread = 0;
            m_readOnScreen = static_cast<std::uint32_t>(LinesOnPage() - m_page.visibleFrom);
        }
        if (!m_dirty && !(last && m_out.pages.empty())) {
            return;
        }
        m_page.lineCount = static_cast<std::uint32_t>(LinesOnPage());
        m_page.end = end;
        m_out.pages.push_back(m_page);
        if (end != PageEnd::End && end != PageEnd::Window) {
            StartPage(m_page.window, m_size, true);
        }
    }

    // DISPLAY_TEXT returns at 02: the game never reads what follows. What
    // follows is laid out as a text of its own (a pasted script holds many),
    // in a fresh standard window; the first letter in it that no label
    // leads to is noted (codes alone there, a goto, print nothing).
    void EndText() {
        EndSpill();
        m_ended = true;
    }

    void GoOnAfterEnd() {
        m_ended = false;
        StartAfresh();
        m_battleText = false;
        m_afterEnd = true;
    }

    void NoteTextAfterEnd(const Step& letter) {
        m_afterEnd = false;
        if (!m_endNoted) {
            m_endNoted = true;
            AddFinding(FindingKind::TextAfterEnd, letter, 0);
        }
    }

    void StartAfresh(std::uint8_t window = kStandardWindow) {
        FinishPage(PageEnd::End);
        const bool known = window < m_setup.windows.size() &&
                           m_setup.windows[window].TextWidth() > 0 &&
                           m_setup.windows[window].Lines() > 0;
        StartPage(known ? window : kStandardWindow, known ? m_setup.windows[window] : m_standard,
                  false);
        m_font = FontId::Main;
        m_wordLeft = 0;
    }

    // The last step whose place in the text was worked out, in this batch.
    struct Placed {
        std::uint32_t piece = UINT32_MAX;
        std::size_t step = 0;
        std::uint32_t offset = 0;
    };

    // Text that reached the window's edge, followed until its run ends.
    struct Spill {
        bool active = false;
        bool cut = false;     // a glyph's pixels passed the edge
        bool goesOn = false;  // a letter followed on the next row
        int pixels = 0;       // how far the run passes the edge
        Step step;            // the letter that reached the edge
        std::size_t at = 0;   // where it stands in the text
        std::size_t page = 0;
        std::size_t line = 0;
    };

    std::span<const Piece> m_pieces;
    std::string_view m_text;
    const TextSetup& m_setup;
    WindowSize m_standard;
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
    std::uint32_t m_alignedLeft = 0;  // printed letters still to stand at the right
    int m_penBeforeAligned = 0;
    bool m_rowStart = true;        // text_x is 0: nothing placed since the line began
    bool m_indent = false;         // VWF_INDENT_NEW_LINE
    bool m_overflowNoted = false;  // the current line's overflow is reported
    bool m_dirty = false;          // the page shows something new
    bool m_ended = false;          // an end code was read last
    bool m_endNoted = false;       // text after an end code is reported
    bool m_battleText = false;     // the text began as one the game shows in battle
    bool m_afterEnd = false;       // laying out what follows an end, with no label between
    bool m_keepGlyphs = true;
    Spill m_spill;
    std::uint32_t m_readOnScreen = 0;  // lines on screen that the player read at the last rest
    std::uint32_t m_unread = 0;        // lines that left the window unread since then
    Line m_firstUnread;
    std::size_t m_firstUnreadPage = 0;
    std::size_t m_firstUnreadLine = 0;
};

Layout Run(const Explanation& explanation, std::string_view text, const TextSetup& setup,
           std::span<const std::uint32_t> entries, std::span<const std::uint32_t> battle) {
    Window window(explanation, text, setup, true);
    StepWriter(explanation, text, setup, false, entries, battle)
        .Write([&window](std::span<const Step> steps) { window.Take(steps); });
    return window.Finish();
}

// The text laid out with the names as set, and beside it, from the same
// steps, with every name at its longest, of which only the findings are kept.
std::pair<Layout, Layout> RunWithLongestNames(const Explanation& explanation, std::string_view text,
                                              const TextSetup& setup,
                                              std::span<const std::uint32_t> entries,
                                              std::span<const std::uint32_t> battle) {
    TextSetup longest = setup;
    longest.longestNames = true;
    Window window(explanation, text, setup, true);
    Window worst(explanation, text, longest, false);
    StepWriter(explanation, text, setup, true, entries, battle).Write([&](std::span<const Step> steps) {
        window.Take(steps);
        worst.Take(steps);
    });
    return {window.Finish(), worst.Finish()};
}

// Whether a code of the text prints a name or a number, whose longest form
// may make a line overflow or the window scroll more.
bool PrintsNames(const Explanation& explanation) {
    return std::any_of(
        explanation.pieces.begin(), explanation.pieces.end(), [&](const Piece& piece) {
            if (piece.kind == PieceKind::Code) {
                return piece.code->first == 0x1C;
            }
            if (piece.kind == PieceKind::Command) {
                const std::span<const std::uint8_t> bytes = explanation.BytesOf(piece);
                return std::find(bytes.begin(), bytes.end(), 0x1C) != bytes.end();
            }
            return false;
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

// The findings of the layout with the longest names that the layout as set
// lacks: text past the edge, and lines that scroll away unread.
std::vector<Finding> LongestOnly(const Layout& layout, const Layout& worst) {
    std::vector<bool> overflowing;  // pieces the layout reports past the edge already
    std::vector<bool> scrolling;    // pieces whose lines the layout reports scrolling away
    const auto mark = [](std::vector<bool>& marks, std::uint32_t piece) {
        if (marks.size() <= piece) {
            marks.resize(piece + 1);
        }
        marks[piece] = true;
    };
    const auto marked = [](const std::vector<bool>& marks, std::uint32_t piece) {
        return piece < marks.size() && marks[piece];
    };
    for (const Finding& own : layout.findings) {
        if (own.kind == FindingKind::LineOverflow || own.kind == FindingKind::WordTooWide) {
            mark(overflowing, own.piece);
        } else if (own.kind == FindingKind::ScrollsAwayUnread) {
            mark(scrolling, own.piece);
        }
    }
    std::vector<Finding> only;
    for (const Finding& finding : worst.findings) {
        if (finding.kind == FindingKind::OverflowWithLongestNames &&
            !marked(overflowing, finding.piece)) {
            only.push_back(finding);
        } else if (finding.kind == FindingKind::ScrollsAwayUnread &&
                   !marked(scrolling, finding.piece)) {
            only.push_back(finding);
            only.back().kind = FindingKind::ScrollsAwayWithLongestNames;
        }
    }
    return only;
}

}  // namespace

GameText GameTextOf(std::string_view written) {
    const Explanation explanation = explain::Explain(written);
    const std::vector<std::uint8_t> bytes = explain::GameBytes(explanation, written);
    return GameText(bytes.begin(), bytes.end());
}

bool IsWindowTile(std::uint8_t byte) {
    return byte == 0x20 || byte == 0x22 || byte == 0x2F;
}

int GlyphAdvance(const FontWidths& font, std::uint8_t byte) {
    return IsWindowTile(byte) ? kTileAdvance : font.widths[GlyphCell(byte)] + kCharacterPadding;
}

bool IsDialogue(const explain::Piece& piece) {
    // CCScript that makes no bytes where it stands, what a patch writes
    // elsewhere, and text that other code of the game reads.
    return piece.dialogue && piece.kind != PieceKind::Script && piece.kind != PieceKind::Patch;
}

TextSetup DefaultTextSetup() {
    TextSetup setup;
    setup.windows.resize(kStandardWindow + 1);
    setup.windows[kStandardWindow] = kStandardWindowSize;
    return setup;
}

WindowSize StandardWindowOf(const TextSetup& setup) {
    if (kStandardWindow < setup.windows.size()) {
        const WindowSize size = setup.windows[kStandardWindow];
        if (size.TextWidth() > 0 && size.Lines() > 0) {
            return size;
        }
    }
    return kStandardWindowSize;
}

Layout LayOut(const Explanation& explanation, std::string_view text, const TextSetup& setup,
              std::span<const std::uint32_t> entries, std::span<const std::uint32_t> battle) {
    if (setup.longestNames || !PrintsNames(explanation)) {
        return Run(explanation, text, setup, entries, battle);
    }
    // The same text with every name at its longest: what goes wrong there
    // and not as written goes to the piece's place in the layout as written.
    std::pair<Layout, Layout> runs = RunWithLongestNames(explanation, text, setup, entries, battle);
    Layout layout = std::move(runs.first);
    std::vector<Finding> moved = LongestOnly(layout, runs.second);
    if (moved.empty()) {
        return layout;
    }
    std::vector<std::uint32_t> pieces;
    for (const Finding& finding : moved) {
        pieces.push_back(finding.piece);
    }
    std::vector<std::size_t> order(moved.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return pieces[a] < pieces[b]; });
    std::vector<std::uint32_t> sortedPieces;
    for (const std::size_t i : order) {
        sortedPieces.push_back(pieces[i]);
    }
    const std::vector<Place> places = PlacesOfPieces(layout, sortedPieces);
    for (std::size_t k = 0; k < order.size(); ++k) {
        Finding& finding = moved[order[k]];
        const bool placed = places[k].page != SIZE_MAX;
        finding.page = placed ? places[k].page : std::min(finding.page, layout.pages.size() - 1);
        finding.line = placed ? places[k].line : 0;
        layout.findings.push_back(finding);
    }
    std::stable_sort(layout.findings.begin(), layout.findings.end(),
                     [](const Finding& a, const Finding& b) {
                         return a.page != b.page ? a.page < b.page : a.line < b.line;
                     });
    return layout;
}

TextLayout LayOutText(ccscript::TextForm form, std::string_view text, const TextSetup& setup,
                      std::string_view module) {
    TextLayout laid;
    laid.explanation = ccscript::ExplainAs(form, text);
    laid.layout = LayOutRead(form, laid.explanation, text, setup, module);
    return laid;
}

Layout LayOutRead(ccscript::TextForm form, const explain::Explanation& explanation,
                  std::string_view text, const TextSetup& setup, std::string_view module) {
    if (form != ccscript::TextForm::Script) {
        return LayOut(explanation, text, setup);
    }
    // A label is where the game may begin a text, so text after an end code
    // that follows one is not wrong; the battle's texts begin in its window.
    const std::vector<std::uint32_t> entries = ccscript::EntryPieces(explanation, text);
    std::vector<std::uint32_t> battle;
    if (!module.empty() && !setup.battleTexts.empty()) {
        std::string name;
        for (const std::uint32_t entry : entries) {
            const std::string_view label = ccscript::LabelDefinedIn(explanation.pieces[entry], text);
            if (label.empty()) {
                continue;
            }
            name.assign(module).append(".").append(label);
            if (std::binary_search(setup.battleTexts.begin(), setup.battleTexts.end(), name)) {
                battle.push_back(entry);
            }
        }
    }
    return LayOut(explanation, text, setup, entries, battle);
}

std::string FindingText(const Finding& finding) {
    const std::string amount = std::to_string(finding.amount);
    const std::string pixels = finding.amount == 1 ? " pixel" : " pixels";
    switch (finding.kind) {
        case FindingKind::WordTooWide:
            return "A word is " + amount + pixels + " wider than the line.";
        case FindingKind::LineOverflow:
            return "The line runs " + amount + pixels +
                   " past the window's edge; the game goes on with it on the next row.";
        case FindingKind::OverflowWithLongestNames:
            return "With the longest names the text runs " + amount + pixels +
                   " past the window's edge.";
        case FindingKind::MissingGlyph: {
            const auto byte = static_cast<unsigned>(finding.amount);
            return std::string("The font has no glyph for the byte ") +
                   HexDigit((byte >> 4) & 0xF) + HexDigit(byte & 0xF) + ".";
        }
        case FindingKind::TextAfterEnd:
            return "Text after the end code is never shown.";
        case FindingKind::ScrollsAwayUnread:
            return amount + (finding.amount == 1 ? " line scrolls" : " lines scroll") +
                   " away before the player can read it.";
        case FindingKind::ScrollsAwayWithLongestNames:
            return "With the longest names " + amount +
                   (finding.amount == 1 ? " line scrolls" : " lines scroll") +
                   " away before the player can read it.";
        case FindingKind::UnknownWindowSize:
            return "The window table has no size for this window; the standard window's is used.";
    }
    return {};
}

}  // namespace hexmonger::textwindow
