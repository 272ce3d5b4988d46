/*
 * Reads a CoilSnake project folder into a Project for the text window, turning every failure into
 * a ProjectProblem instead of an exception. ReadProjectFile checks each file's type and size limit
 * before reading it. FlowDepth and Parse/ParseMap then screen and parse the YAML text, and the
 * Read* functions turn the maps into font widths, window sizes, name tables and battle-text
 * labels. ReadProject runs these one file after another, each failure only adding to the shared
 * problem list, so a broken file never hides the others. SetupFor lays the result over a fallback
 * TextSetup, and ReadTeleportPlaces separately joins the teleport and map sector tables into
 * printable lines.
 */
#include "core/textwindow/Project.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "core/codetext/ByteText.h"
#include "core/codetext/Utf8Path.h"

namespace hexmonger::textwindow {

namespace {

namespace fs = std::filesystem;

// The most a project's file may hold, far above what CoilSnake writes (a
// widths file is under 1 kB, the enemy table under 250 kB): a larger file is
// refused before it is read, as parsing YAML costs a hundred times its size.
struct FileLimit {
    std::string_view file;
    std::uintmax_t bytes;
    std::string_view kind;  // "a widths file may be"
};

// Looked up by exact file name through LimitOf; each name here must match one of the k*File
// constants, or that file silently gets the first row's 64 kB limit.
constexpr FileLimit kLimits[] = {
    {kMainWidthsFile, 64 * 1024, "a widths file"},
    {kMrSaturnWidthsFile, 64 * 1024, "a widths file"},
    {kMainFontFile, 4 * 1024 * 1024, "a font sheet"},
    {kMrSaturnFontFile, 4 * 1024 * 1024, "a font sheet"},
    {kWindowTableFile, 256 * 1024, "the window table"},
    {kItemTableFile, 1024 * 1024, "the item table"},
    {kTeleportNameFile, 256 * 1024, "the PSI teleport table"},
    {kEnemyTableFile, 2 * 1024 * 1024, "the enemy table"},
    {kBattleActionFile, 1024 * 1024, "the battle action table"},
    {kTeleportTableFile, 1024 * 1024, "the teleport table"},
    {kMapSectorFile, 4 * 1024 * 1024, "the map sector table"},
};

// A linear search is enough for eleven entries; the lookup runs once per file read.
const FileLimit& LimitOf(std::string_view file) {
    for (const FileLimit& limit : kLimits) {
        if (limit.file == file) {
            return limit;
        }
    }
    // Any name not in the table falls back to the first entry, the 64 kB widths limit.
    return kLimits[0];
}

// A count of bytes as people read it: "900 bytes", "64 kB", "1.0 GB".
std::string Size(std::uintmax_t bytes) {
    if (bytes < 1024) {
        return std::to_string(bytes) + " bytes";
    }
    constexpr std::array<const char*, 4> kUnits{"kB", "MB", "GB", "TB"};
    // Divides by 1024 until the value is below 1024 or the units run out at TB, e.g. 65536 gives
    // 64.0 in kB and 1073741824 steps kB, MB, GB to 1.0 GB.
    double value = static_cast<double>(bytes) / 1024.0;
    std::size_t unit = 0;
    while (value >= 1024.0 && unit + 1 < kUnits.size()) {
        value /= 1024.0;
        ++unit;
    }
    char text[32];
    // A whole value drops the decimal ("64 kB"), any other keeps one place, e.g. 1536 bytes prints
    // "1.5 kB".
    if (value == static_cast<double>(static_cast<std::uintmax_t>(value))) {
        std::snprintf(text, sizeof text, "%.0f %s", value, kUnits[unit]);
    } else {
        std::snprintf(text, sizeof text, "%.1f %s", value, kUnits[unit]);
    }
    return text;
}

// How deep the flow collections of a YAML text nest: a "[" or "{" that
// opens one (at a value's start or inside another), outside quotes and
// comments. Block nesting yaml-cpp itself limits cheaply; a megabyte of
// "[" costs it a quarter of a gigabyte before it gives up.
std::size_t FlowDepth(std::string_view text) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    // Starts as a newline so that a "[" as the text's very first non-blank character counts as a
    // value start.
    char before = '\n';  // the last character that was not a blank
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A "[" right after one of these characters opens a flow collection; after a word, as in
        // "a[b", it is part of a plain scalar and not counted.
        const bool atValueStart = before == '\n' || before == ':' || before == '-' ||
                                  before == ',' || before == '[' || before == '{' ||
                                  before == '?';
        if (c == ' ' || c == '\t' || c == '\r') {
            continue;
        }
        if (c == '#' && (i == 0 || text[i - 1] == ' ' || text[i - 1] == '\t' ||
                         text[i - 1] == '\n')) {
            // Jumps to just before the comment's newline so the loop's ++i lands on it and resets
            // `before` to a line start; without a newline it lands on the last character and the
            // loop ends.
            i = std::min(text.find('\n', i), text.size()) - 1;
            continue;
        }
        // Brackets inside quotes are text, not nesting, so the whole quoted scalar is skipped; the
        // inner loop stops on the closing quote, or at the end for an unclosed one.
        if ((c == '"' || c == '\'') && atValueStart) {
            // A quoted scalar: "\" escapes in double quotes, '' in single.
            for (++i; i < text.size() && text[i] != c; ++i) {
                if (c == '"' && text[i] == '\\') {
                    ++i;
                } else if (c == '\'' && text[i] == '\'' && i + 1 < text.size() &&
                           text[i + 1] == '\'') {
                    ++i;
                }
            }
            // Recording the quote keeps a "[" right after a quoted scalar from counting as a new
            // value's start.
            before = c;
            continue;
        }
        // Inside a flow collection every "[" or "{" nests, e.g. "[[a]]" reaches depth 2; a "]" or
        // "}" at depth 0 is ignored so the count never underflows.
        if ((c == '[' || c == '{') && (depth > 0 || atValueStart)) {
            deepest = std::max(deepest, ++depth);
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
        before = c;
    }
    return deepest;
}

// yaml-cpp reports what it cannot parse by throwing; the reader turns that
// into a problem here and nowhere else.
std::optional<YAML::Node> Parse(std::string_view yaml, std::string_view file,
                                std::vector<ProjectProblem>& problems) {
    // The cheap character scan runs before YAML::Load so that deeply bracketed text is refused
    // without yaml-cpp's cost.
    if (FlowDepth(yaml) > kDeepestYaml) {
        problems.push_back({std::string(file), "is nested deeper than " +
                                                   std::to_string(kDeepestYaml) +
                                                   " levels, which no project file is"});
        return std::nullopt;
    }
    try {
        return YAML::Load(std::string(yaml));
    } catch (const YAML::Exception& error) {
        // The +1 turns yaml-cpp's mark line into a count from 1 as editors show it.
        problems.push_back({std::string(file), "is not YAML: " + error.msg + " (line " +
                                                   std::to_string(error.mark.line + 1) + ")"});
        return std::nullopt;
    }
}

// A file's YAML when it is a map, as every table of a project is; a
// problem naming the file (its words say of what) otherwise.
std::optional<YAML::Node> ParseMap(std::string_view yaml, std::string_view file,
                                   std::string_view mapOf, std::vector<ProjectProblem>& problems) {
    std::optional<YAML::Node> root = Parse(yaml, file, problems);
    if (root && !root->IsMap()) {
        problems.push_back({std::string(file), "is not a map of " + std::string(mapOf)});
        return std::nullopt;
    }
    return root;
}

// A whole number from a scalar: CoilSnake writes decimal, hexadecimal (0x)
// may be typed by hand.
std::optional<long long> Number(const YAML::Node& node) {
    // An undefined node (a missing key), a sequence or a map gives nothing; so does a scalar the
    // decoder refuses, such as "12px".
    if (!node || !node.IsScalar()) {
        return std::nullopt;
    }
    long long value = 0;
    return YAML::convert<long long>::decode(node, value) ? std::optional(value) : std::nullopt;
}

// A row's field, or nothing when the row is no map or lacks it.
YAML::Node Field(const YAML::Node& row, const char* name) {
    // Indexing only a map keeps a scalar or sequence row from being indexed by name; the undefined
    // node returned tests false, as a missing key does.
    return row.IsMap() ? row[name] : YAML::Node(YAML::NodeType::Undefined);
}

// Why a project's file cannot be read, in words: the file system's own.
std::string Reason(const std::error_code& error) {
    return "cannot be read: " + error.message();
}

// The file's text, or a problem: missing only when it is not there at all.
std::optional<std::string> ReadProjectFile(const fs::path& folder, std::string_view file,
                                           std::vector<ProjectProblem>& problems,
                                           std::size_t prefix = SIZE_MAX) {
    const fs::path path = folder / fs::path(std::string(file));
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Tested before the error so that a file that is not there is reported as "is missing",
    // whatever error the lookup also gave.
    if (status.type() == fs::file_type::not_found) {
        problems.push_back({std::string(file), "is missing"});
        return std::nullopt;
    }
    if (error) {
        problems.push_back({std::string(file), Reason(error)});
        return std::nullopt;
    }
    if (status.type() == fs::file_type::directory) {
        problems.push_back({std::string(file), "is a folder"});
        return std::nullopt;
    }
    if (status.type() != fs::file_type::regular) {
        problems.push_back({std::string(file), "is not a file"});
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        problems.push_back({std::string(file), Reason(error)});
        return std::nullopt;
    }
    // The limit is checked against the whole file even when only a prefix will be read, so an
    // oversized sheet is refused before it is opened.
    const FileLimit& limit = LimitOf(file);
    if (size > limit.bytes) {
        problems.push_back({std::string(file), "is " + Size(size) + ", larger than the " +
                                                   Size(limit.bytes) + " " +
                                                   std::string(limit.kind) + " may be"});
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        problems.push_back({std::string(file), "cannot be read: " + std::string(std::strerror(errno))});
        return std::nullopt;
    }
    // Reads at most `prefix` bytes; with the default SIZE_MAX it reads the whole file, as sized a
    // moment before.
    std::string text(static_cast<std::size_t>(std::min<std::uintmax_t>(size, prefix)), '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Fewer bytes than the size taken above means the file shrank between the size check and the
    // read.
    if (in.bad() || static_cast<std::size_t>(in.gcount()) != text.size()) {
        problems.push_back({std::string(file), "cannot be read: it changed while it was read"});
        return std::nullopt;
    }
    return text;
}

std::optional<FontWidths> ReadWidthsFile(const fs::path& folder, std::string_view file,
                                         std::vector<ProjectProblem>& problems) {
    const std::optional<std::string> text = ReadProjectFile(folder, file, problems);
    if (!text) {
        return std::nullopt;
    }
    const WidthsRead read = ReadWidths(*text, file, problems);
    // A file from which not one width could be read gives nothing, so SetupFor keeps the fallback
    // font's widths instead of an all-zero font.
    return read.any ? std::optional(read.widths) : std::nullopt;
}

std::optional<SheetHeader> ReadSheetFile(const fs::path& folder, std::string_view file,
                                         std::vector<ProjectProblem>& problems) {
    // The header is all the check needs: the pixels are read where they are drawn.
    const std::optional<std::string> start = ReadProjectFile(folder, file, problems, 64);
    if (!start) {
        return std::nullopt;
    }
    std::string problem;
    std::optional<SheetHeader> header = ReadSheetHeader(*start, problem);
    if (!header) {
        problems.push_back({std::string(file), problem});
    }
    return header;
}

std::vector<GameText> ReadNameFile(const fs::path& folder, std::string_view file,
                                   std::vector<ProjectProblem>& problems,
                                   std::vector<std::string>* battleTexts = nullptr) {
    const std::optional<std::string> text = ReadProjectFile(folder, file, problems);
    // A file that could not be read gives an empty table, which SetupFor treats as "keep the
    // fallback's".
    return text ? ReadNameTable(*text, file, problems, battleTexts) : std::vector<GameText>{};
}

// The fields of a table's rows that name a text the game shows in battle.
constexpr const char* kBattleTextFields[] = {"Text Address", "Encounter Text Pointer",
                                             "Death Text Pointer"};

// The labels that `root`'s rows name in those fields ("data_60.l_0xef7f4c").
void CollectBattleTexts(const YAML::Node& root, std::vector<std::string>& into) {
    for (const auto& pair : root) {
        for (const char* field : kBattleTextFields) {
            const YAML::Node value = Field(pair.second, field);
            // Only a scalar with a dot counts as a label, e.g. "data_60.l_0xef7f4c"; a value
            // without one is skipped.
            if (value && value.IsScalar() && value.Scalar().find('.') != std::string::npos) {
                into.push_back(value.Scalar());
            }
        }
    }
}

// Reads four bytes from `at` on, most significant first; the caller must make sure at + 4 is
// within `bytes`.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// A row number of a table: 0 to `most`, or nothing.
std::optional<std::size_t> RowNumber(const YAML::Node& key, long long most) {
    const std::optional<long long> number = Number(key);
    // `most` is inclusive: RowNumber(key, 255) accepts 0 to 255, and rejects a negative, a larger
    // or a non-numeric key.
    if (!number || *number < 0 || *number > most) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(*number);
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Only bytes below 0x20 and DEL are escaped, e.g. a newline becomes "\x0A"; bytes from
        // 0x80 up pass through, so UTF-8 names stay readable.
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

WidthsRead ReadWidths(std::string_view yaml, std::string_view file,
                      std::vector<ProjectProblem>& problems) {
    WidthsRead read;
    const std::optional<YAML::Node> root =
        ParseMap(yaml, file, "glyph numbers to widths", problems);
    if (!root) {
        return read;
    }
    // One pass over the map: each glyph looked up by its number.
    std::array<bool, kGlyphCount> given{};
    for (const auto& pair : *root) {
        // Keys from kGlyphCount up, or keys that are no number, are dropped without a problem.
        const std::optional<std::size_t> glyph = RowNumber(pair.first, kGlyphCount - 1);
        if (!glyph) {
            continue;  // CoilSnake reads glyphs 0 to 127 only
        }
        // Marked as given before its width is checked, so a bad width reports only its own problem
        // and not also "no width".
        given[*glyph] = true;
        const std::optional<long long> width = Number(pair.second);
        if (!width || *width < 0 || *width > 255) {
            problems.push_back({std::string(file), "gives glyph " + std::to_string(*glyph) +
                                                       " a width that is not 0 to 255"});
            continue;
        }
        read.widths.widths[*glyph] = static_cast<std::uint8_t>(*width);
        read.any = true;
    }
    // One problem for all the glyphs the file lacks, so a short file is one line.
    std::vector<std::size_t> lacking;
    for (std::size_t glyph = 0; glyph < kGlyphCount; ++glyph) {
        if (!given[glyph]) {
            lacking.push_back(glyph);
        }
    }
    if (!lacking.empty()) {
        std::string what =
            lacking.size() == 1 ? "has no width for glyph " : "has no widths for glyphs ";
        // Only the first and last lacking glyph are named, e.g. glyphs 100..127 missing gives "has
        // no widths for glyphs 100 to 127 (28 in all)"; scattered gaps such as 3 and 90 read "3 to
        // 90 (2 in all)".
        what += std::to_string(lacking.front());
        if (lacking.size() > 1) {
            what += " to " + std::to_string(lacking.back()) + " (" +
                    std::to_string(lacking.size()) + " in all)";
        }
        problems.push_back({std::string(file), what});
    }
    return read;
}

std::vector<WindowSize> ReadWindowTable(std::string_view yaml, std::string_view file,
                                        std::vector<ProjectProblem>& problems) {
    std::vector<WindowSize> windows;
    const std::optional<YAML::Node> root =
        ParseMap(yaml, file, "window numbers to rows", problems);
    if (!root) {
        return windows;
    }
    for (const auto& pair : *root) {
        // Unlike the widths file, a bad key here is reported, since every row of the window table
        // is meant to be a window.
        const std::optional<std::size_t> index = RowNumber(pair.first, 255);
        if (!index) {
            problems.push_back({std::string(file), "has a row whose number is not 0 to 255"});
            continue;
        }
        const std::string row = "row " + std::to_string(*index);
        if (!pair.second.IsMap()) {
            problems.push_back({std::string(file), "has a " + row + " that is not a map"});
            continue;
        }
        const std::optional<long long> width = Number(pair.second["Width"]);
        const std::optional<long long> height = Number(pair.second["Height"]);
        // Width and Height are both required; either missing, non-numeric or outside 0..64 rejects
        // the row with one problem.
        if (!width || !height || *width < 0 || *height < 0 || *width > 64 || *height > 64) {
            problems.push_back(
                {std::string(file), "has no Width and Height of 0 to 64 tiles in " + row});
            continue;
        }
        const WindowSize size{static_cast<std::uint16_t>(*width),
                              static_cast<std::uint16_t>(*height)};
        if (size.TextWidth() == 0 || size.Lines() == 0) {
            // create_window.asm takes the border's tile off each side.
            problems.push_back({std::string(file),
                                "has a window of " + std::to_string(*width) + " x " +
                                    std::to_string(*height) + " tiles in " + row +
                                    ", too small for a line of text inside its border"});
            continue;
        }
        // The vector grows to the highest good row number; rows in between, and rejected rows
        // below it, stay the default 0 x 0 that callers treat as unknown.
        if (windows.size() <= *index) {
            windows.resize(*index + 1);
        }
        windows[*index] = size;
    }
    return windows;
}

std::vector<GameText> ReadNameTable(std::string_view yaml, std::string_view file,
                                    std::vector<ProjectProblem>& problems,
                                    std::vector<std::string>* battleTexts) {
    std::vector<GameText> names;
    const std::optional<YAML::Node> root = ParseMap(yaml, file, "numbers to rows", problems);
    if (!root) {
        return names;
    }
    // Labels are collected from every row before the names are read, so a row whose name is bad
    // still gives its battle texts.
    if (battleTexts != nullptr) {
        CollectBattleTexts(*root, *battleTexts);
    }
    // Counts rows with no usable number, no Name field, or a Name that is a sequence or map; they
    // add one problem in all rather than one each.
    std::size_t unnamed = 0;
    for (const auto& pair : *root) {
        const std::optional<std::size_t> index = RowNumber(pair.first, 0xFFFF);
        const YAML::Node name = Field(pair.second, "Name");
        if (!index || !name || !(name.IsScalar() || name.IsNull())) {
            ++unnamed;
            continue;
        }
        if (names.size() <= *index) {
            names.resize(*index + 1);
        }
        // A name left empty reads as YAML's null (Name: ~, or Name: with nothing).
        names[*index] = name.IsScalar() ? GameTextOf(name.Scalar()) : GameText();
    }
    if (unnamed > 0) {
        problems.push_back({std::string(file), "has " + std::to_string(unnamed) +
                                                   (unnamed == 1 ? " row" : " rows") +
                                                   " without a number and a Name"});
    }
    return names;
}

std::optional<SheetHeader> ReadSheetHeader(std::string_view start, std::string& problem) {
    // A PNG opens with its signature and the IHDR chunk: width, height, bit
    // depth and colour type (3: the colours are a palette).
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1a\n";
    // Bytes 0..7 are the PNG signature, 8..11 the IHDR chunk's length and 12..15 its type; 26
    // bytes reach the colour type at offset 25.
    if (start.size() < 26 || start.substr(0, 8) != kSignature || start.substr(12, 4) != "IHDR") {
        problem = "is not a PNG picture";
        return std::nullopt;
    }
    // Width and height are the first two big-endian fields of IHDR's data, at offsets 16 and 20;
    // byte 24, the bit depth, is not checked.
    const std::uint32_t width = BigEndian(start, 16);
    const std::uint32_t height = BigEndian(start, 20);
    const auto colourType = static_cast<unsigned char>(start[25]);
    const std::string size = std::to_string(width) + " x " + std::to_string(height) + " pixels";
    // Size is tested before the colour type so a huge picture is named by its size; the 4096 bound
    // only chooses that message, as the exact size check below refuses it anyway.
    if (width > 4096 || height > 4096) {
        problem = "is " + size + ", too large to read as a font sheet (256 x 128)";
        return std::nullopt;
    }
    if (colourType != 3) {
        problem =
            "is not an indexed picture: CoilSnake reads a font sheet by its palette, the "
            "glyphs in colour 0 (white) on colour 1 (black)";
        return std::nullopt;
    }
    if (width != 256 || (height != 128 && height != 96)) {
        problem = "is " + size + "; a font sheet is 256 x 128 (16 glyphs of 16 x 16 a row)";
        return std::nullopt;
    }
    // Glyphs are 16 pixels high, so 128 rows of pixels give 8 glyph rows and 96 give 6.
    return SheetHeader{width, height, height / 16};
}

Project ReadProject(const fs::path& folder) {
    Project project;
    project.folder = folder;
    std::error_code error;
    const fs::file_status status = fs::status(folder, error);
    // A missing folder, or one that is not a folder, stops the read here with one problem and
    // nothing else read.
    if (status.type() == fs::file_type::not_found) {
        project.problems.push_back({codetext::Utf8FromPath(folder), "is missing"});
        return project;
    }
    // The error's words are used only when the lookup failed; a plain file at that path reads "is
    // not a folder".
    if (status.type() != fs::file_type::directory) {
        project.problems.push_back(
            {codetext::Utf8FromPath(folder),
             error ? Reason(error) : std::string("is not a folder")});
        return project;
    }
    std::vector<ProjectProblem>& problems = project.problems;
    // Each file is read on its own, so one that fails adds its problem and the rest are still
    // read.
    project.main = ReadWidthsFile(folder, kMainWidthsFile, problems);
    project.mainSheet = ReadSheetFile(folder, kMainFontFile, problems);
    project.mrSaturn = ReadWidthsFile(folder, kMrSaturnWidthsFile, problems);
    project.mrSaturnSheet = ReadSheetFile(folder, kMrSaturnFontFile, problems);
    if (const std::optional<std::string> text =
            ReadProjectFile(folder, kWindowTableFile, problems)) {
        project.windows = ReadWindowTable(*text, kWindowTableFile, problems);
    }
    project.names.items = ReadNameFile(folder, kItemTableFile, problems);
    project.names.teleports = ReadNameFile(folder, kTeleportNameFile, problems);
    // Enemy rows give both names and battle-text labels; the battle action table below adds only
    // labels.
    project.names.enemies = ReadNameFile(folder, kEnemyTableFile, problems, &project.battleTexts);
    // A project without the battle action table lays its texts out in the
    // standard window, as every text without one.
    if (fs::exists(folder / kBattleActionFile, error)) {
        if (const std::optional<std::string> text =
                ReadProjectFile(folder, kBattleActionFile, problems)) {
            if (const std::optional<YAML::Node> root =
                    ParseMap(*text, kBattleActionFile, "numbers to rows", problems)) {
                CollectBattleTexts(*root, project.battleTexts);
            }
        }
    }
    // Both tables may name the same label, so sorting and dropping repeats leaves each label once,
    // in the sorted order that Project::battleTexts promises.
    std::sort(project.battleTexts.begin(), project.battleTexts.end());
    project.battleTexts.erase(std::unique(project.battleTexts.begin(), project.battleTexts.end()),
                              project.battleTexts.end());
    return project;
}

TextSetup SetupFor(const Project& project, const TextSetup& fallback) {
    // Starts from the fallback so every part the project could not give keeps the fallback's
    // value.
    TextSetup setup = fallback;
    if (project.main) {
        setup.main = *project.main;
    }
    if (project.mrSaturn) {
        setup.mrSaturn = *project.mrSaturn;
    }
    // The window list only grows, so fallback windows past the project's last row survive.
    if (setup.windows.size() < project.windows.size()) {
        setup.windows.resize(project.windows.size());
    }
    for (std::size_t i = 0; i < project.windows.size(); ++i) {
        // A row of width 0 is one the table lacked or rejected, and keeps the fallback's size for
        // that window.
        if (project.windows[i].TextWidth() > 0) {
            setup.windows[i] = project.windows[i];
        }
    }
    // Any readable window table, even one whose rows were all rejected, turns off the built-in
    // windows.
    if (!project.windows.empty()) {
        setup.builtInWindows = false;
    }
    // An empty project table means it could not be read, so the fallback's table is kept.
    const auto take = [](std::vector<GameText>& into, const std::vector<GameText>& from) {
        if (!from.empty()) {
            into = from;
        }
    };
    take(setup.tables.items, project.names.items);
    take(setup.tables.teleports, project.names.teleports);
    take(setup.tables.enemies, project.names.enemies);
    // Replaced outright: a project without battle texts leaves none, not the fallback's.
    setup.battleTexts = project.battleTexts;
    return setup;
}

std::vector<std::string> ReadTeleportPlaces(const fs::path& folder,
                                            std::vector<ProjectProblem>& problems) {
    std::vector<std::string> places;
    // Without a readable teleport table nothing can be placed, so the list is empty; the sector
    // table below only adds words.
    const std::optional<std::string> table = ReadProjectFile(folder, kTeleportTableFile, problems);
    const std::optional<YAML::Node> destinations =
        table ? ParseMap(*table, kTeleportTableFile, "numbers to rows", problems) : std::nullopt;
    if (!destinations) {
        return places;
    }
    // Each map sector's town map and whether it is indoors, by its number.
    struct Sector {
        std::string town;
        bool indoors = false;
    };
    std::vector<Sector> sectors;
    const std::optional<std::string> sectorText = ReadProjectFile(folder, kMapSectorFile, problems);
    if (const std::optional<YAML::Node> root =
            sectorText ? ParseMap(*sectorText, kMapSectorFile, "numbers to rows", problems)
                       : std::nullopt) {
        for (const auto& pair : *root) {
            // Sectors are kept by their number, with gaps left blank, so the destination's sector
            // number below can index them.
            const std::optional<std::size_t> index = RowNumber(pair.first, 0xFFFF);
            if (!index) {
                continue;
            }
            if (sectors.size() <= *index) {
                sectors.resize(*index + 1);
            }
            const YAML::Node town = Field(pair.second, "Town Map");
            if (town && town.IsScalar() && town.Scalar() != "none") {
                sectors[*index].town = town.Scalar();
            }
            const YAML::Node setting = Field(pair.second, "Setting");
            // Set on every row, so a later row with the same number overrides an earlier one's
            // setting.
            sectors[*index].indoors = setting && setting.IsScalar() && setting.Scalar() == "indoors";
        }
    }
    // TELEPORT (src/overworld/teleport.asm) takes X and Y in tiles of 8
    // pixels; a map sector is 256 x 128 pixels, 32 of them a row.
    constexpr std::size_t kPlaces = 0xE8;
    // Sized up front so each destination, 1..0xE8, has a slot even when the table lacks it.
    places.resize(kPlaces);
    for (const auto& pair : *destinations) {
        const std::optional<std::size_t> index = RowNumber(pair.first, kPlaces);
        const std::optional<long long> x = Number(Field(pair.second, "X"));
        const std::optional<long long> y = Number(Field(pair.second, "Y"));
        // Row 0 has no place in the 01-based list, and a row without whole, non-negative X and Y
        // is left unlisted.
        if (!index || *index == 0 || !x || !y || *x < 0 || *y < 0) {
            continue;
        }
        // A sector is 32 x 16 tiles, 32 sectors a row, e.g. X 712, Y 859 gives row 859 / 16 = 53
        // and column 712 / 32 = 22, so sector 53 * 32 + 22 = 1718.
        const std::size_t sector = static_cast<std::size_t>((*y / 16) * 32 + *x / 32);
        std::string words;
        if (sector < sectors.size()) {
            words = sectors[sector].town;
            if (!words.empty()) {
                // Only the first byte is upper-cased, e.g. a town map "fourside" indoors reads
                // "Fourside, indoors, at 712, 859".
                words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
            }
            if (sectors[sector].indoors) {
                words += words.empty() ? "Indoors" : ", indoors";
            }
        }
        // Printable keeps a control byte in a town name from breaking the line.
        places[*index - 1] = Printable((words.empty() ? "" : words + ", ") + "at " +
                                       std::to_string(*x) + ", " + std::to_string(*y));
    }
    for (std::size_t i = 0; i < kPlaces; ++i) {
        const std::size_t place = i + 1;
        // Each place is labelled by its number from place >> 4 and place, e.g. "01: ", and a slot
        // no row filled reads "not in the table".
        places[i] = std::string{HexDigit(place >> 4), HexDigit(place), ':', ' '} +
                    (places[i].empty() ? "not in the table" : places[i]);
    }
    return places;
}

std::string ProblemText(const ProjectProblem& problem) {
    // Escaped as a whole, so a control byte in either the file name or the words prints as \xNN
    // and the sentence stays one line.
    return Printable(problem.file + " " + problem.what + ".");
}

}  // namespace hexmonger::textwindow
