#include "cli/Check.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/ccscript/ScriptText.h"
#include "core/codetext/Utf8.h"
#include "core/explain/Describe.h"
#include "core/explain/Explain.h"
#include "core/textwindow/Project.h"
#include "core/textwindow/TextWindow.h"

namespace hexmonger::cli {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "Usage: hexmonger check [--notes] [--format text|json] [--project DIR] PATH...\n"
    "Checks the control codes of script files as the game reads them.\n"
    "  PATH        a file, a folder (every .ccs file under it) or - (standard input)\n"
    "  --notes     also print notes: how the game reads a value, addresses known\n"
    "              only when compiled, commands not known here, lines that scroll\n"
    "              away unread\n"
    "  --project   also lay the text out in the game's window with the widths,\n"
    "              window sizes and names of the CoilSnake project in DIR, read\n"
    "              as the Game Preview reads it: words wider than a line (also\n"
    "              of names at their longest), printed text past the window's\n"
    "              edge, bytes the font lacks, text after the end code\n"
    "  --format    text (the default): path:line:column: problem: words\n"
    "              json: the same findings for tools\n"
    "Exit status: 0 no problem, 1 problems, 2 a file (or a file of the project)\n"
    "could not be read or the command is wrong.\n";

struct Options {
    bool notes = false;
    bool json = false;
    std::string_view project;  // empty: no layout
    std::vector<std::string_view> paths;
};

// One file to check: where it is, and how it is read.
struct Source {
    std::string path;  // as it is printed
    bool standardInput = false;
};

struct Reported {
    std::string path;
    std::size_t line = 0;
    std::size_t column = 0;
    bool problem = true;
    std::string words;
};

struct Totals {
    std::size_t files = 0;
    std::size_t problems = 0;
    std::size_t notes = 0;
    std::vector<std::pair<std::string, std::string>> errors;  // path, why
};

// What the check of one file gives: its findings to print and its counts,
// or why it could not be read.
struct Checked {
    bool read = false;
    std::string why;
    std::vector<Reported> reported;
    std::size_t problems = 0;
    std::size_t notes = 0;
};

bool IsScriptFile(const fs::path& path) {
    return path.extension() == ".ccs";
}

// Where a position stands: its line, and its column in characters, from 1.
class Lines {
public:
    explicit Lines(std::string_view text) : m_text(text) {
        m_starts.push_back(0);
        for (std::size_t at = text.find('\n'); at != std::string_view::npos;
             at = text.find('\n', at + 1)) {
            m_starts.push_back(at + 1);
        }
    }

    std::pair<std::size_t, std::size_t> At(std::size_t position) const {
        position = std::min(position, m_text.size());
        const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), position);
        const std::size_t line = static_cast<std::size_t>(after - m_starts.begin());
        std::size_t column = 1;
        for (std::size_t at = m_starts[line - 1]; at < position; at += CharacterLength(m_text, at)) {
            ++column;
        }
        return {line, column};
    }

private:
    std::string_view m_text;
    std::vector<std::size_t> m_starts;
};

// Script text never holds a NUL byte; a file that does is no text.
bool IsText(const std::string& text, std::string& why) {
    if (text.find('\0') != std::string::npos) {
        why = "a binary file, not script text";
        return false;
    }
    return true;
}

// Standard input's text; an error text when it cannot be read as text.
bool ReadStandardInput(std::istream& in, std::string& text, std::string& why) {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "cannot read standard input";
        return false;
    }
    return IsText(text, why);
}

// A file's contents, read whole; an error text when it cannot be read as text.
bool ReadFile(const std::string& path, std::string& text, std::string& why) {
    std::error_code error;
    if (fs::is_directory(path, error)) {
        why = "is a folder";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        why = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    // In one read into a string of the file's size, when it has one; then
    // whatever more there is (a file that grew, or one with no size).
    text.clear();
    const std::uintmax_t size = fs::file_size(path, error);
    if (!error && size > 0 && size < text.max_size()) {
        text.resize(static_cast<std::size_t>(size));
        file.read(text.data(), static_cast<std::streamsize>(size));
        text.resize(static_cast<std::size_t>(file.gcount()));
    }
    if (!file.eof() && !file.bad()) {
        std::ostringstream rest;
        rest << file.rdbuf();
        text += std::move(rest).str();
    }
    if (file.bad()) {
        why = "cannot read";
        return false;
    }
    return IsText(text, why);
}

// Counts a finding, and keeps it to print unless it is a note not asked for.
// `words` makes its words, only when they are printed.
template <typename Words>
void Report(const Source& source, const Lines& lines, std::size_t at, bool problem, Words words,
            const Options& options, Checked& checked) {
    (problem ? checked.problems : checked.notes) += 1;
    if (!problem && !options.notes) {
        return;
    }
    const auto [line, column] = lines.At(at);
    checked.reported.push_back({source.path, line, column, problem, words()});
}

// `setup` is the project's, or null without one: then the text is not laid out.
void CheckText(const Source& source, std::string_view text, ccscript::TextForm form,
               const textwindow::TextSetup* setup, const Options& options, Checked& checked) {
    const Lines lines(text);
    const explain::Explanation explanation = ccscript::ExplainAs(form, text);
    for (const explain::Finding& finding : explanation.findings) {
        Report(source, lines, finding.span.begin, explain::IsProblem(finding.kind),
               [&] { return explain::FindingText(explanation, finding, text); }, options, checked);
    }
    if (setup == nullptr) {
        return;
    }
    // Laid out as the Game Preview lays out Explain Codes' text.
    const textwindow::TextLayout laid = textwindow::LayOutText(form, text, *setup);
    const textwindow::Layout& layout = laid.layout;
    for (const textwindow::Finding& finding : layout.findings) {
        Report(source, lines, finding.at, textwindow::IsProblem(finding.kind),
               [&] { return textwindow::FindingText(finding); }, options, checked);
    }
    // The two checks' findings of the file, in the order of the file.
    std::stable_sort(checked.reported.begin(), checked.reported.end(),
                     [](const Reported& a, const Reported& b) {
                         return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
}

// Reads and checks one file, or the text standard input gave.
Checked CheckSource(const Source& source, std::string* standardInput,
                    const textwindow::TextSetup* setup, const Options& options) {
    Checked checked;
    std::string text;
    if (source.standardInput) {
        text = std::move(*standardInput);
    } else if (!ReadFile(source.path, text, checked.why)) {
        return checked;
    }
    checked.read = true;
    const ccscript::TextForm form = source.standardInput ? ccscript::GuessForm(text)
                                    : IsScriptFile(source.path) ? ccscript::TextForm::Script
                                                                : ccscript::TextForm::Pasted;
    CheckText(source, text, form, setup, options, checked);
    return checked;
}

// Checks every source, each file on whichever of a few threads is free:
// the files are independent, and a project has many. The results stand in
// the sources' order.
std::vector<Checked> CheckAll(const std::vector<Source>& sources, std::string* standardInput,
                              const textwindow::TextSetup* setup, const Options& options) {
    std::vector<Checked> results(sources.size());
    std::atomic<std::size_t> next = 0;
    const auto work = [&] {
        for (std::size_t i = next++; i < sources.size(); i = next++) {
            try {
                results[i] = CheckSource(sources[i], standardInput, setup, options);
            } catch (const std::exception& error) {  // out of memory on a huge file, say
                results[i] = Checked{};
                results[i].why = std::string("cannot check: ") + error.what();
            }
        }
    };
    const std::size_t threads =
        std::min<std::size_t>({std::max(1U, std::thread::hardware_concurrency()), sources.size(), 8});
    std::vector<std::jthread> helpers;
    for (std::size_t i = 1; i < threads; ++i) {
        helpers.emplace_back(work);
    }
    work();
    helpers.clear();  // joins them
    return results;
}

// The project as the Game Preview reads it; each file of it that could not
// be read is an error naming it. Null when the main font's widths are not
// there, as a layout without them would find every letter wrong.
std::optional<textwindow::TextSetup> ReadProject(std::string_view folder, Totals& totals) {
    const fs::path root{std::string(folder)};
    const textwindow::Project project = textwindow::ReadProject(root);
    for (const textwindow::ProjectProblem& problem : project.problems) {
        const fs::path file{problem.file};
        totals.errors.emplace_back(
            textwindow::Printable(file.is_absolute() || file == root ? problem.file
                                                                     : (root / file).string()),
            textwindow::Printable(problem.what));
    }
    if (!project.main) {
        return std::nullopt;
    }
    return textwindow::SetupFor(project, textwindow::DefaultTextSetup());
}

// Text for JSON: quotes, backslashes and control characters escaped, and
// bytes that are not UTF-8 as the replacement character.
std::string Json(std::string_view text) {
    std::string out = "\"";
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else if (c >= 0x80 && length == 1) {
            out += "\\ufffd";
        } else {
            out.append(text.substr(at, length));
        }
        at += length;
    }
    return out + "\"";
}

std::string Plural(std::size_t count, std::string_view one, std::string_view many) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

void PrintText(const std::vector<Reported>& reported, const Totals& totals, const Options& options,
               std::ostream& out) {
    for (const Reported& r : reported) {
        out << r.path << ':' << r.line << ':' << r.column << ": "
            << (r.problem ? "problem" : "note") << ": " << r.words << '\n';
    }
    out << Plural(totals.problems, "problem", "problems");
    if (options.notes) {
        out << ", " << Plural(totals.notes, "note", "notes");
    }
    out << " in " << Plural(totals.files, "file", "files");
    if (!totals.errors.empty()) {
        out << "; " << Plural(totals.errors.size(), "file", "files") << " could not be read";
    }
    out << ".\n";
}

void PrintJson(const std::vector<Reported>& reported, const Totals& totals, const Options& options,
               std::ostream& out) {
    out << "{\"findings\": [";
    for (std::size_t i = 0; i < reported.size(); ++i) {
        const Reported& r = reported[i];
        out << (i == 0 ? "\n  " : ",\n  ") << "{\"path\": " << Json(r.path)
            << ", \"line\": " << r.line << ", \"column\": " << r.column
            << ", \"severity\": " << (r.problem ? "\"problem\"" : "\"note\"")
            << ", \"message\": " << Json(r.words) << "}";
    }
    out << (reported.empty() ? "" : "\n") << "], \"errors\": [";
    for (std::size_t i = 0; i < totals.errors.size(); ++i) {
        out << (i == 0 ? "\n  " : ",\n  ") << "{\"path\": " << Json(totals.errors[i].first)
            << ", \"message\": " << Json(totals.errors[i].second) << "}";
    }
    out << (totals.errors.empty() ? "" : "\n") << "], \"files\": " << totals.files
        << ", \"problems\": " << totals.problems;
    if (options.notes) {
        out << ", \"notes\": " << totals.notes;
    }
    out << "}\n";
}

// The files a path stands for: a folder's .ccs files, in order, or the path itself.
void Expand(std::string_view path, std::vector<Source>& sources, Totals& totals) {
    if (path == "-") {
        sources.push_back({"-", true});
        return;
    }
    std::error_code error;
    const fs::path root{std::string(path)};
    if (!fs::is_directory(root, error)) {
        sources.push_back({std::string(path), false});
        return;
    }
    std::vector<std::string> found;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        std::error_code kind;
        if (IsScriptFile(it->path()) && !it->is_directory(kind)) {
            found.push_back(it->path().string());
        }
    }
    if (error) {
        totals.errors.emplace_back(std::string(path), "cannot read the folder: " + error.message());
    }
    std::sort(found.begin(), found.end());
    for (std::string& file : found) {
        sources.push_back({std::move(file), false});
    }
}

// The options and paths; false with a reason when the command is wrong.
bool Parse(std::span<const std::string_view> arguments, Options& options, std::string& why,
           bool& help) {
    bool onlyPaths = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (onlyPaths || argument == "-" || !argument.starts_with("-")) {
            options.paths.push_back(argument);
        } else if (argument == "--") {
            onlyPaths = true;
        } else if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--notes") {
            options.notes = true;
        } else if (argument == "--format" || argument.starts_with("--format=")) {
            std::string_view format;
            if (argument == "--format") {
                if (i + 1 == arguments.size()) {
                    why = "--format needs text or json";
                    return false;
                }
                format = arguments[++i];
            } else {
                format = argument.substr(std::strlen("--format="));
            }
            if (format != "text" && format != "json") {
                why = "unknown format '" + std::string(format) + "': use text or json";
                return false;
            }
            options.json = format == "json";
        } else if (argument == "--project" || argument.starts_with("--project=")) {
            if (argument == "--project") {
                if (i + 1 == arguments.size()) {
                    why = "--project needs a project folder";
                    return false;
                }
                options.project = arguments[++i];
            } else {
                options.project = argument.substr(std::strlen("--project="));
            }
            if (options.project.empty()) {
                why = "--project needs a project folder";
                return false;
            }
        } else {
            why = "unknown option '" + std::string(argument) + "'";
            return false;
        }
    }
    if (!help && options.paths.empty()) {
        why = "no file or folder to check";
        return false;
    }
    return true;
}

}  // namespace

std::string_view CheckUsage() {
    return kUsage;
}

int RunCheck(std::span<const std::string_view> arguments, std::istream& in, std::ostream& out,
             std::ostream& err) {
    Options options;
    std::string why;
    bool help = false;
    if (!Parse(arguments, options, why, help)) {
        err << "hexmonger check: " << why << "\n" << kUsage;
        return kCannotCheck;
    }
    if (help) {
        out << kUsage;
        return kNoProblem;
    }

    Totals totals;
    std::optional<textwindow::TextSetup> setup;
    if (!options.project.empty()) {
        setup = ReadProject(options.project, totals);
    }
    std::vector<Source> sources;
    for (const std::string_view path : options.paths) {
        Expand(path, sources, totals);
    }
    // Standard input is read once, before the files, wherever "-" stands.
    std::string standardInput;
    bool readStandardInput = false;
    for (auto source = sources.begin(); source != sources.end();) {
        if (!source->standardInput) {
            ++source;
        } else if (std::exchange(readStandardInput, true)) {
            source = sources.erase(source);
        } else {
            if (!ReadStandardInput(in, standardInput, why)) {
                totals.errors.emplace_back(source->path, why);
                source = sources.erase(source);
                continue;
            }
            ++source;
        }
    }
    std::vector<Reported> reported;
    std::vector<Checked> results = CheckAll(sources, &standardInput, setup ? &*setup : nullptr, options);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        Checked& checked = results[i];
        if (!checked.read) {
            totals.errors.emplace_back(sources[i].path, checked.why);
            continue;
        }
        ++totals.files;
        totals.problems += checked.problems;
        totals.notes += checked.notes;
        std::move(checked.reported.begin(), checked.reported.end(), std::back_inserter(reported));
    }

    if (!options.json) {
        for (const auto& [path, reason] : totals.errors) {
            err << path << ": error: " << reason << '\n';
        }
        PrintText(reported, totals, options, out);
    } else {
        PrintJson(reported, totals, options, out);
    }
    out.flush();
    if (!totals.errors.empty()) {
        return kCannotCheck;
    }
    return totals.problems > 0 ? kProblems : kNoProblem;
}

}  // namespace hexmonger::cli
