#include "core/textwindow/Project.h"

#include <yaml-cpp/yaml.h>

#include <fstream>
#include <sstream>
#include <system_error>

namespace hexmonger::textwindow {

namespace {

// yaml-cpp reports what it cannot parse by throwing; the reader turns that
// into a problem here and nowhere else.
std::optional<YAML::Node> Parse(std::string_view yaml, std::string_view file,
                                std::vector<ProjectProblem>& problems) {
    try {
        return YAML::Load(std::string(yaml));
    } catch (const YAML::Exception& error) {
        problems.push_back({std::string(file), "is not YAML: " + error.msg + " (line " +
                                                   std::to_string(error.mark.line + 1) + ")"});
        return std::nullopt;
    }
}

// A whole number from a scalar: CoilSnake writes decimal, hexadecimal (0x)
// may be typed by hand.
std::optional<long long> Number(const YAML::Node& node) {
    if (!node || !node.IsScalar()) {
        return std::nullopt;
    }
    long long value = 0;
    return YAML::convert<long long>::decode(node, value) ? std::optional(value) : std::nullopt;
}

// The entry for a number key in a map, written as 12 or "12".
YAML::Node Entry(const YAML::Node& map, std::size_t index) {
    for (const auto& pair : map) {
        if (const std::optional<long long> key = Number(pair.first);
            key && *key == static_cast<long long>(index)) {
            return pair.second;
        }
    }
    return YAML::Node(YAML::NodeType::Undefined);
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return text.str();
}

std::optional<std::string> ReadProjectFile(const std::filesystem::path& folder,
                                           std::string_view file,
                                           std::vector<ProjectProblem>& problems) {
    const std::filesystem::path path = folder / std::filesystem::path(std::string(file));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        problems.push_back({std::string(file), "is missing"});
        return std::nullopt;
    }
    std::optional<std::string> text = ReadFile(path);
    if (!text) {
        problems.push_back({std::string(file), "cannot be read"});
    }
    return text;
}

std::optional<FontWidths> ReadWidthsFile(const std::filesystem::path& folder, std::string_view file,
                                         std::vector<ProjectProblem>& problems) {
    const std::optional<std::string> text = ReadProjectFile(folder, file, problems);
    if (!text) {
        return std::nullopt;
    }
    const WidthsRead read = ReadWidths(*text, file, problems);
    return read.any ? std::optional(read.widths) : std::nullopt;
}

}  // namespace

WidthsRead ReadWidths(std::string_view yaml, std::string_view file,
                      std::vector<ProjectProblem>& problems) {
    WidthsRead read;
    const std::optional<YAML::Node> root = Parse(yaml, file, problems);
    if (!root) {
        return read;
    }
    if (!root->IsMap()) {
        problems.push_back({std::string(file), "is not a map of glyph numbers to widths"});
        return read;
    }
    // One problem for all the glyphs the file lacks, so a short file is one line.
    std::vector<std::size_t> lacking;
    for (std::size_t glyph = 0; glyph < kGlyphCount; ++glyph) {
        const YAML::Node entry = Entry(*root, glyph);
        if (!entry) {
            lacking.push_back(glyph);
            continue;
        }
        const std::optional<long long> width = Number(entry);
        if (!width || *width < 0 || *width > 255) {
            problems.push_back({std::string(file), "gives glyph " + std::to_string(glyph) +
                                                       " a width that is not 0 to 255"});
            continue;
        }
        read.widths.widths[glyph] = static_cast<std::uint8_t>(*width);
        read.any = true;
    }
    if (!lacking.empty()) {
        std::string what =
            lacking.size() == 1 ? "has no width for glyph " : "has no widths for glyphs ";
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
    const std::optional<YAML::Node> root = Parse(yaml, file, problems);
    if (!root) {
        return windows;
    }
    if (!root->IsMap()) {
        problems.push_back({std::string(file), "is not a map of window numbers to rows"});
        return windows;
    }
    for (const auto& pair : *root) {
        const std::optional<long long> key = Number(pair.first);
        if (!key || *key < 0 || *key > 255) {
            problems.push_back({std::string(file), "has a row whose number is not 0 to 255"});
            continue;
        }
        const std::string row = "row " + std::to_string(*key);
        if (!pair.second.IsMap()) {
            problems.push_back({std::string(file), "has a " + row + " that is not a map"});
            continue;
        }
        const std::optional<long long> width = Number(pair.second["Width"]);
        const std::optional<long long> height = Number(pair.second["Height"]);
        if (!width || !height || *width < 0 || *height < 0 || *width > 64 || *height > 64) {
            problems.push_back(
                {std::string(file), "has no Width and Height of 0 to 64 tiles in " + row});
            continue;
        }
        const auto index = static_cast<std::size_t>(*key);
        if (windows.size() <= index) {
            windows.resize(index + 1);
        }
        windows[index] = {static_cast<std::uint16_t>(*width), static_cast<std::uint16_t>(*height)};
    }
    return windows;
}

ProjectWidths ReadProjectWidths(const std::filesystem::path& folder) {
    ProjectWidths project;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        project.problems.push_back({folder.string(), "is not a folder"});
        return project;
    }
    project.main = ReadWidthsFile(folder, kMainWidthsFile, project.problems);
    project.mrSaturn = ReadWidthsFile(folder, kMrSaturnWidthsFile, project.problems);
    if (const std::optional<std::string> text =
            ReadProjectFile(folder, kWindowTableFile, project.problems)) {
        project.windows = ReadWindowTable(*text, kWindowTableFile, project.problems);
    }
    return project;
}

TextSetup SetupFor(const ProjectWidths& project, const TextSetup& fallback) {
    TextSetup setup = fallback;
    if (project.main) {
        setup.main = *project.main;
    }
    if (project.mrSaturn) {
        setup.mrSaturn = *project.mrSaturn;
    }
    if (setup.windows.size() < project.windows.size()) {
        setup.windows.resize(project.windows.size());
    }
    for (std::size_t i = 0; i < project.windows.size(); ++i) {
        if (project.windows[i].TextWidth() > 0) {
            setup.windows[i] = project.windows[i];
        }
    }
    return setup;
}

std::string ProblemText(const ProjectProblem& problem) {
    return problem.file + " " + problem.what + ".";
}

}  // namespace hexmonger::textwindow
