#pragma once

// What the text window takes from a CoilSnake project folder: the widths of
// the fonts (Fonts/0_widths.yml for the main font, Fonts/1_widths.yml for
// Mr. Saturn's) and the window sizes (window_configuration_table.yml). The
// font pictures are read where they are drawn. Every problem is a value
// naming the file; what could be read is kept.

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
 * "Width" and "Height" in tiles. Rows that cannot be read add a problem and
 * stay 0 x 0 (unknown).
 */
std::vector<WindowSize> ReadWindowTable(std::string_view yaml, std::string_view file,
                                        std::vector<ProjectProblem>& problems);

/** What a project folder gives the text window. */
struct ProjectWidths {
    std::optional<FontWidths> main;
    std::optional<FontWidths> mrSaturn;
    std::vector<WindowSize> windows;  // empty when the table could not be read
    std::vector<ProjectProblem> problems;
};

/** Reads the widths and the window table of the project in `folder`; never throws. */
ProjectWidths ReadProjectWidths(const std::filesystem::path& folder);

/**
 * The setup for a project: its widths where it has them, `fallback`'s
 * otherwise; its window sizes over the standard window's.
 */
TextSetup SetupFor(const ProjectWidths& project, const TextSetup& fallback);

/** A problem as one sentence: "Fonts/0_widths.yml is missing." */
std::string ProblemText(const ProjectProblem& problem);

}  // namespace hexmonger::textwindow
