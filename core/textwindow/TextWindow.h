#pragma once

// The game's text window, simulated: takes the explainer's pieces of a text
// and the widths of the fonts, and returns the screens a player sees (each
// the lines of one window with their placed glyphs) and what is wrong with
// them.
//
// Every rule follows one of the game's routines (US version, the public
// disassembly's names); the comment beside each rule in TextWindow.cpp names
// it. The engine draws nothing: a window paints the glyphs it returns.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ccscript/ScriptText.h"
#include "core/explain/Explain.h"

namespace hexmonger::textwindow {

/** Glyphs in a font: the cell of byte b is (b - 0x50) & 0x7F. */
inline constexpr std::size_t kGlyphCount = 128;

/** The cell of a font that a letter byte prints. */
constexpr std::size_t GlyphCell(std::uint8_t byte) {
    return static_cast<std::size_t>((byte - 0x50) & 0x7F);
}

/** A font as the layout needs it: each glyph's width in pixels, before padding. */
struct FontWidths {
    std::array<std::uint8_t, kGlyphCount> widths{};
};

/** The fonts the text window switches between (1F 30 and 1F 31). */
enum class FontId : std::uint8_t { Main = 0, MrSaturn = 1 };

/** A window's size in tiles of 8 pixels, its border included. */
struct WindowSize {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    /** Pixels a line of text holds: the border's tile on each side taken off. */
    int TextWidth() const { return width > 2 ? (width - 2) * 8 : 0; }
    /** Lines of text the window shows: two tiles each, within the border. */
    int Lines() const { return height > 2 ? (height - 2) / 2 : 0; }
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

/**
 * The standard text window, 01, as the US game has it: 19 x 8 tiles, a text
 * area of 136 pixels by 3 lines. Used only where no window table is known.
 */
inline constexpr std::uint8_t kStandardWindow = 0x01;
/** The window the game shows battle text in (CREATE_WINDOW #WINDOW::TEXT_BATTLE). */
inline constexpr std::uint8_t kBattleWindow = 0x0E;
inline constexpr WindowSize kStandardWindowSize{19, 8};

/**
 * A text in the game's own bytes, one char a byte: letters from 0x50 up, and
 * whatever else a project's table holds. Made from a written name (letters,
 * and bytes in brackets as CoilSnake writes them) by GameText().
 */
using GameText = std::string;

/** The game's bytes of a name written as a project or a user writes it: "Teddyb[c0]r". */
GameText GameTextOf(std::string_view written);

/** The names the user sets for what the player names and what the game counts. */
struct ExampleNames {
    std::array<std::string, 4> characters{"Ness", "Paula", "Jeff", "Poo"};
    std::string pet = "King";
    std::string food = "Steak";
    std::string thing = "Rockin";
    std::string number = "100";
    std::string money = "100";
    std::string battler = "Ness";
    std::string target = "Starman";
};

/**
 * The tables the printing codes take their names from, each entry in the
 * game's bytes at its number. An empty table means none is known: the
 * printing codes then show the built-in US names.
 */
struct NameTables {
    std::vector<GameText> items;      // 1C 05: item_configuration_table.yml
    std::vector<GameText> teleports;  // 1C 06: psi_teleport_dest_table.yml
    std::vector<GameText> enemies;    // 1C 0D, 1C 0E: enemy_configuration_table.yml
};

/** What the layout takes besides the text. */
struct TextSetup {
    FontWidths main;
    FontWidths mrSaturn;
    /** Window sizes by number; a size of 0 x 0 is a window the table does not give. */
    std::vector<WindowSize> windows;
    /** True while the window sizes are the built-in standard window's only (no project). */
    bool builtInWindows = true;
    ExampleNames names;
    NameTables tables;
    /** Every printed name at the longest the game can print there. */
    bool longestNames = false;
    /**
     * The texts the game shows in its battle window, as "module.label",
     * sorted: the project's battle actions' and enemies' texts.
     */
    std::vector<std::string> battleTexts;
};

/** A setup with the standard window only and the default names; fonts all zero width. */
TextSetup DefaultTextSetup();

/** The size of window 01 in `setup`, or the built-in standard size when its table lacks it. */
WindowSize StandardWindowOf(const TextSetup& setup);

/**
 * Pixels a letter moves the pen on: its glyph's width plus the game's
 * character padding of 1 (CHARACTER_PADDING, set in C200D9); the bytes the
 * game writes as whole tiles (20, 22, 2F, by UNKNOWN_C43F77) move it a tile.
 */
int GlyphAdvance(const FontWidths& font, std::uint8_t byte);

/**
 * Whether the game writes `byte` as a whole tile of the window's graphics
 * (UNKNOWN_C44E61 hands 20, 22 and 2F to UNKNOWN_C43F77), not as a glyph of
 * the font.
 */
bool IsWindowTile(std::uint8_t byte);

/**
 * Whether the text window lays out a piece: the one place that says which
 * pieces are dialogue. CCScript that makes no bytes where it stands is not;
 * a reader that marks code reached only through ROM patches or asm pointers
 * marks it the same way, and this is where a new kind of such piece goes.
 */
bool IsDialogue(const explain::Piece& piece);

struct PlacedGlyph {
    std::uint32_t piece = 0;  // the explanation's piece that printed it
    std::int16_t x = 0;       // left edge in pixels from the text area's left
    std::uint8_t byte = 0;    // the game's letter byte
    FontId font = FontId::Main;
};

/** A line: a run of the layout's glyphs. */
struct Line {
    std::uint32_t firstGlyph = 0;
    std::uint32_t glyphCount = 0;
    int width = 0;            // where the pen stands after the last glyph
    std::uint32_t piece = 0;  // the piece of its first glyph
    std::uint32_t at = 0;     // where in the text its first glyph stands (a byte offset)
};

/** What ends a screen of the window: why the player sees the next one. */
enum class PageEnd : std::uint8_t {
    Wait,    // a wait for a button (03, 13, 14): the player reads it at rest
    Scroll,  // the window scrolls up a line to print on: no wait
    Clear,   // the window is cleared (18 06)
    Window,  // another window opens (18 01) and the text goes on there
    End,     // the text ends
};

/**
 * One screen of a window: what the player sees just before it changes,
 * either at a wait for a button or when the window scrolls, is cleared or
 * another opens. A page is a run of the layout's lines, every line the
 * window had on screen in order, first those carried over from the page
 * before, then its own; it shows the lines from `visibleFrom` on.
 */
struct Page {
    std::uint8_t window = kStandardWindow;
    WindowSize size = kStandardWindowSize;
    std::uint32_t firstLine = 0;
    std::uint32_t lineCount = 0;
    std::uint32_t carried = 0;      // of the page's lines, those from the page before
    std::uint32_t visibleFrom = 0;  // of the page's lines, the first on screen
    PageEnd end = PageEnd::End;
};

enum class FindingKind : std::uint8_t {
    // Problems
    WordTooWide,               // a word (or a measured name) wider than a line
    LineOverflow,              // printed text runs past the window's edge onto the next row
    OverflowWithLongestNames,  // with the longest names, text runs past the edge
    MissingGlyph,  // a letter whose glyph the font does not have (width 0, or wider than a cell)
    TextAfterEnd,  // text after the end code, which the game never shows (the first only;
                   // what follows is laid out as a text of its own)
    // Notes
    ScrollsAwayUnread,            // lines that leave the window before a wait
    ScrollsAwayWithLongestNames,  // the same, only with the longest names
    UnknownWindowSize,  // a window the size table lacks: the standard window's size is used
};

constexpr bool IsProblem(FindingKind kind) {
    return kind < FindingKind::ScrollsAwayUnread;
}

struct Finding {
    FindingKind kind = FindingKind::WordTooWide;
    std::size_t page = 0;
    std::size_t line = 0;     // of the page's lines
    std::uint32_t piece = 0;  // the explanation's piece it concerns
    int amount = 0;           // pixels past the edge, lines scrolled away, the byte, the window
    /**
     * Where in the text it stands, as a byte offset: the letter of a text
     * piece that starts the word or runs past the edge, otherwise the start
     * of the piece (the code that prints, opens or ends).
     */
    std::size_t at = 0;
};

/** Pages, lines and glyphs each in one list: a line is a run of glyphs, a page a run of lines. */
struct Layout {
    std::vector<Page> pages;
    std::vector<Line> lines;
    std::vector<PlacedGlyph> glyphs;
    std::vector<Finding> findings;

    std::span<const Line> LinesOf(const Page& page) const {
        return std::span(lines).subspan(page.firstLine, page.lineCount);
    }
    std::span<const PlacedGlyph> GlyphsOf(const Line& line) const {
        return std::span(glyphs).subspan(line.firstGlyph, line.glyphCount);
    }
};

/**
 * Lays out an explained text as the game's text window shows it. `text` is
 * the explained input (plain-text pieces are read from it). Never fails; a
 * text with nothing to show gives one empty page of the standard window.
 * Besides the layout's own findings, places where the longest names would
 * overflow are reported when the setup's names are not already the longest.
 *
 * `entries` are the pieces, in rising order, where the game may begin
 * showing a text (CCScript's labels): text that follows an end code and
 * such a piece starts afresh in the standard window and is not reported;
 * those of them also in `battle` start in the battle window.
 * A CCScript command piece is read as the codes its bytes make.
 */
Layout LayOut(const explain::Explanation& explanation, std::string_view text,
              const TextSetup& setup, std::span<const std::uint32_t> entries = {},
              std::span<const std::uint32_t> battle = {});

/** A text read in its form and laid out: what `check --project` and the preview both do. */
struct TextLayout {
    explain::Explanation explanation;
    Layout layout;
};

/**
 * Reads `text` in `form` (ccscript::ExplainAs) and lays it out; in CCScript
 * the labels are where texts begin, and `module`, the name of the file's
 * module when the text is a file's, finds the setup's battle texts.
 */
TextLayout LayOutText(ccscript::TextForm form, std::string_view text, const TextSetup& setup,
                      std::string_view module = {});

/**
 * Lays out `text` read in `form` already (a file of a compiled project, say),
 * as LayOutText; `module` is its module's name (the file's name up to its
 * first "."), by which the setup's battle texts are found.
 */
Layout LayOutRead(ccscript::TextForm form, const explain::Explanation& explanation,
                  std::string_view text, const TextSetup& setup, std::string_view module = {});

/** One finding as a sentence, e.g. "A word is 12 pixels wider than the line." */
std::string FindingText(const Finding& finding);

}  // namespace hexmonger::textwindow
