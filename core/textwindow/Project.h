#pragma once

// What the text window takes from a CoilSnake project folder, read in one
// place for every user of it (hexmonger check --project, the Game Preview,
// the main window's lists): the widths of the fonts (Fonts/0_widths.yml for
// the main font, Fonts/1_widths.yml for Mr. Saturn's), the font sheets'
// pictures as far as their headers tell, the window sizes
// (window_configuration_table.yml) and the names the printing codes print
// (items, PSI teleport destinations, enemies). The sheets' pixels are read
// where they are drawn.
//
// Every problem is a value naming the file, in words safe to print (no raw
// control bytes); what could be read is kept. Each file has a size limit,
// and YAML nested deeper than any project's is refused before it is parsed.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/textwindow/TextWindow.h"

namespace hexmonger::textwindow {

/** A file of the project that could not be read, or only in part. */
struct ProjectProblem {
    std::string file;  // the path within the project folder, e.g. "Fonts/0_widths.yml"
    std::string what;  // e.g. "is missing", "has no width for glyph 12"
    friend bool operator==(const ProjectProblem&, const ProjectProblem&) = default;
};

/** The project's file names, relative to its folder. */
inline constexpr std::string_view kMainWidthsFile = "Fonts/0_widths.yml";
inline constexpr std::string_view kMrSaturnWidthsFile = "Fonts/1_widths.yml";
inline constexpr std::string_view kMainFontFile = "Fonts/0.png";
inline constexpr std::string_view kMrSaturnFontFile = "Fonts/1.png";
inline constexpr std::string_view kWindowTableFile = "window_configuration_table.yml";
inline constexpr std::string_view kItemTableFile = "item_configuration_table.yml";
inline constexpr std::string_view kTeleportNameFile = "psi_teleport_dest_table.yml";
inline constexpr std::string_view kEnemyTableFile = "enemy_configuration_table.yml";
inline constexpr std::string_view kBattleActionFile = "battle_action_table.yml";
inline constexpr std::string_view kTeleportTableFile = "teleport_destination_table.yml";
inline constexpr std::string_view kMapSectorFile = "map_sectors.yml";

/** YAML nested deeper than this is refused before it is parsed: no project nests past 4. */
inline constexpr std::size_t kDeepestYaml = 64;

/** A font's widths file as far as it could be read: glyphs it does not give are 0 wide. */
struct WidthsRead {
    FontWidths widths;
    bool any = false;  // at least one width was read
};

/**
 * Reads a widths file's text: a map of glyph index (0..127) to width in
 * pixels. Each index missing or value that is not a width 0..255 adds a
 * problem naming `file`; so does text that is not such a map.
 */
WidthsRead ReadWidths(std::string_view yaml, std::string_view file,
                      std::vector<ProjectProblem>& problems);

/**
 * Reads the window table's text: a map of window number to a row with
 * "Width" and "Height" in tiles. Rows that cannot be read, or whose window
 * is too small for a line of text inside its border, add a problem naming
 * the row and stay 0 x 0 (unknown).
 */
std::vector<WindowSize> ReadWindowTable(std::string_view yaml, std::string_view file,
                                        std::vector<ProjectProblem>& problems);

/**
 * Reads a table whose rows have a "Name" (items, PSI teleport destinations,
 * enemies): each name in the game's bytes at its row's number, written in
 * the project's own letters (bytes in brackets for letters beyond ASCII).
 * With `battleTexts`, the labels its rows name as texts shown in battle
 * (an enemy's encounter and death texts) are added to it.
 */
std::vector<GameText> ReadNameTable(std::string_view yaml, std::string_view file,
                                    std::vector<ProjectProblem>& problems,
                                    std::vector<std::string>* battleTexts = nullptr);

/** What a font sheet's PNG header says, or why it is no font sheet. */
struct SheetHeader {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t rows = 0;  // rows of 16 glyphs: 8, or 6 in sheets of older CoilSnake
};

/**
 * Checks the start of a font sheet's file: a PNG whose colours are a
 * palette (CoilSnake reads a glyph's pixels by palette index), 256 pixels
 * wide and 128 (or 96) high. The words of the problem otherwise, e.g. "is
 * not an indexed picture ...".
 */
std::optional<SheetHeader> ReadSheetHeader(std::string_view start, std::string& problem);

/** What a project folder gives the text window. */
struct Project {
    std::filesystem::path folder;
    std::optional<FontWidths> main;
    std::optional<FontWidths> mrSaturn;
    /** Fonts/0.png and Fonts/1.png, each when its header reads as a font sheet. */
    std::optional<SheetHeader> mainSheet;
    std::optional<SheetHeader> mrSaturnSheet;
    std::vector<WindowSize> windows;  // empty when the table could not be read
    NameTables names;                 // each table empty when it could not be read
    /** The labels of the texts shown in battle, sorted (TextSetup::battleTexts). */
    std::vector<std::string> battleTexts;
    std::vector<ProjectProblem> problems;
};

/** Reads what the text window takes from the project in `folder`; never throws. */
Project ReadProject(const std::filesystem::path& folder);

/**
 * The setup for a project: its widths where it has them, `fallback`'s
 * otherwise; its window sizes over the standard window's; its name tables.
 */
TextSetup SetupFor(const Project& project, const TextSetup& fallback);

/**
 * The places of the game's teleport table (code 1F 21) from 01 on, each as
 * the project's files tell it: the town map of its map sector, whether it
 * is indoors, and its place on the map in tiles of 8 pixels, e.g.
 * "01: Fourside, indoors (712, 859)". The game names none of these places.
 * Problems name the file; the list is empty when the table cannot be read.
 */
std::vector<std::string> ReadTeleportPlaces(const std::filesystem::path& folder,
                                            std::vector<ProjectProblem>& problems);

/** A problem as one sentence: "Fonts/0_widths.yml is missing." */
std::string ProblemText(const ProjectProblem& problem);

/** `text` with every control byte written as \xNN, so that it prints as one line. */
std::string Printable(std::string_view text);

}  // namespace hexmonger::textwindow
