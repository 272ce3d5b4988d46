#include "cli/Check.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <istream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/FindingsPrinter.h"
#include "cli/Sources.h"
#include "core/ccscript/Project.h"
#include "core/ccscript/ScriptText.h"
#include "core/codetext/Utf8Path.h"
#include "core/explain/Describe.h"
#include "core/explain/Explain.h"
#include "core/textwindow/Project.h"
#include "core/textwindow/TextWindow.h"

namespace hexmonger::cli {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kUsage =
    "Usage: hexmonger check [--notes] [--format text|json] [--project DIR] [--print-code] PATH...\n"
    "Checks the control codes of script files as the game reads them.\n"
    "  PATH        a file, a folder (every .ccs file under it) or - (standard input);\n"
    "              regular files of up to 256 MB are read. The CCScript (.ccs)\n"
    "              files are compiled together, as CoilSnake compiles a project's\n"
    "              ccscript folder; one .ccs file named alone is read alone, the\n"
    "              names it does not define taken as defined elsewhere\n"
    "  --notes     also print notes: how the game reads a value, text that the\n"
    "              game's other routines read, codes of the project's own making,\n"
    "              lines that scroll away unread\n"
    "  --project   also lay the text out in the game's window with the widths,\n"
    "              window sizes and names of the CoilSnake project in DIR, read\n"
    "              as the Game Preview reads it: words wider than a line (also\n"
    "              of names at their longest), printed text past the window's\n"
    "              edge, bytes the font lacks, text after the end code\n"
    "  --format    text (the default): path:line:column: problem: words\n"
    "              json: the same findings for tools\n"
    "  --print-code  print what each .ccs file compiles to, as the CCScript\n"
    "              compiler's --printCode lists it (?? for each byte of an address\n"
    "              known only when the project is placed in the ROM), in place of\n"
    "              the findings\n"
    "Exit status: 0 no problem, 1 problems, 2 a file or folder (or a file of the\n"
    "project) could not be read or the command is wrong.\n";

struct Options {
    bool notes = false;
    bool json = false;
    bool printCode = false;
    std::string_view project;  // empty: no layout
    std::vector<std::string_view> paths;
};

// What the check of one source found, kept until its turn to print: its
// text and explanation, from which the places and words are made as they
// print, and the layout's findings.
struct FileCheck {
    Source source;
    std::string module;  // its module's name, for a file of the compiled project
    std::string text;
    explain::Explanation explanation;
    std::vector<std::uint32_t> codeOrder;  // the findings to print, in the text's order
    std::vector<textwindow::Finding> layout;
    std::size_t problems = 0;
    std::size_t notes = 0;
};

bool IsProblem(const explain::Finding& finding) {
    return explain::IsProblem(finding.kind);
}

bool IsProblem(const textwindow::Finding& finding) {
    return textwindow::IsProblem(finding.kind);
}

// The CCScript files of a check, compiled together as CoilSnake compiles a
// project's ccscript folder, so that what one file defines is known in the
// others; one file named alone is read alone, the names it does not define
// taken as defined elsewhere. Each is known by its path as printed, and
// named in other files by its name (the file name up to its first ".").
class ScriptFiles {
public:
    // Reads the .ccs files among `sources` and compiles them; a file that
    // cannot be read (or checked) gets why in its source.
    ScriptFiles(std::vector<Source>& sources, bool alone) : m_moduleOf(sources.size()) {
        ccscript::Project::Options options;
        options.lone = alone;
        options.readFile = [](const std::string& path) -> std::optional<std::string> {
            std::string bytes;
            std::string why;
            if (!ReadFileBytes(path, bytes, why)) {
                return std::nullopt;
            }
            return bytes;
        };
        m_project = std::make_unique<ccscript::Project>(std::move(options));
        std::vector<std::size_t> read;
        try {
            for (std::size_t i = 0; i < sources.size(); ++i) {
                Source& source = sources[i];
                std::string text;
                if (!IsScriptFile(source) || !ReadTextFile(source.path, text, source.why)) {
                    continue;
                }
                m_moduleOf[i] = m_project->AddFile(source.path, std::move(text));
                read.push_back(i);
            }
            m_project->Compile();
            m_explanations = ccscript::ExplainFiles(*m_project);
        } catch (const std::exception& error) {  // out of memory on huge files, say
            for (const std::size_t i : read) {
                sources[i].why = std::string("cannot check: ") + error.what();
                m_moduleOf[i].reset();
            }
            m_explanations.clear();
        }
    }

    static bool IsScriptFile(const Source& source) {
        return source.why.empty() && !source.standardInput && IsScriptPath(source.path);
    }
    static std::size_t CountIn(const std::vector<Source>& sources) {
        return static_cast<std::size_t>(
            std::count_if(sources.begin(), sources.end(), IsScriptFile));
    }

    bool Holds(std::size_t source) const { return m_moduleOf[source].has_value(); }

    // The text and explanation of source `index`, handed over once.
    void Take(std::size_t source, FileCheck& check) {
        const ccscript::ModuleId id = *m_moduleOf[source];
        const ccscript::Module& module = m_project->GetModule(id);
        check.module = module.name;
        check.text = module.text;
        check.explanation = std::move(m_explanations[id]);
    }

    // What each file compiles to, as the compiler's --printCode lists it.
    void PrintCode(std::ostream& out) const {
        for (ccscript::ModuleId id = 0; id < m_project->FileCount(); ++id) {
            const ccscript::Module& module = m_project->GetModule(id);
            out << "Compiled code -- '" << module.path << "'\n"
                << std::string(45, '=') << "\n"
                << module.code.PrintText() << "\n";
        }
    }

    // How many problems the files hold.
    std::size_t Problems() const {
        std::size_t problems = 0;
        for (const explain::Explanation& explanation : m_explanations) {
            problems += static_cast<std::size_t>(std::count_if(
                explanation.findings.begin(), explanation.findings.end(),
                [](const explain::Finding& f) { return explain::IsProblem(f.kind); }));
        }
        return problems;
    }

private:
    std::unique_ptr<ccscript::Project> m_project;
    std::vector<std::optional<ccscript::ModuleId>> m_moduleOf;  // by source
    std::vector<explain::Explanation> m_explanations;           // by module
};

// `setup` is the project's, or null without one: then the text is not laid out.
// The text is read in `form` here unless `explained` (a file of the compiled project).
void CheckText(ccscript::TextForm form, const textwindow::TextSetup* setup, bool notes,
               bool explained, FileCheck& check) {
    if (!explained) {
        check.explanation = ccscript::ExplainAs(form, check.text);
    }
    if (setup != nullptr) {
        // Laid out as the Game Preview lays out Explain Codes' text.
        check.layout =
            textwindow::LayOutRead(form, check.explanation, check.text, *setup, check.module)
                .findings;
    }
    // All counted; the notes kept only when they are wanted; in the text's order.
    const std::vector<explain::Finding>& findings = check.explanation.findings;
    for (std::uint32_t i = 0; i < findings.size(); ++i) {
        const bool problem = IsProblem(findings[i]);
        (problem ? check.problems : check.notes) += 1;
        if (problem || notes) {
            check.codeOrder.push_back(i);
        }
    }
    std::stable_sort(check.codeOrder.begin(), check.codeOrder.end(),
                     [&findings](std::uint32_t a, std::uint32_t b) {
                         return findings[a].span.begin < findings[b].span.begin;
                     });
    for (const textwindow::Finding& finding : check.layout) {
        (IsProblem(finding) ? check.problems : check.notes) += 1;
    }
    if (!notes) {
        std::erase_if(check.layout, [](const textwindow::Finding& f) { return !IsProblem(f); });
    }
    std::stable_sort(
        check.layout.begin(), check.layout.end(),
        [](const textwindow::Finding& a, const textwindow::Finding& b) { return a.at < b.at; });
}

// Reads and checks one source; what it could not read is said in its `why`.
FileCheck CheckSource(Source source, std::size_t index, ScriptFiles* scripts, std::istream& in,
                      const textwindow::TextSetup* setup, bool notes) {
    FileCheck check;
    check.source = std::move(source);
    Source& from = check.source;
    if (!from.why.empty()) {
        return check;
    }
    try {
        if (scripts != nullptr && scripts->Holds(index)) {
            scripts->Take(index, check);
            CheckText(ccscript::TextForm::Script, setup, notes, true, check);
            return check;
        }
        const bool read = from.standardInput ? ReadTextStream(in, check.text, from.why)
                                             : ReadTextFile(from.path, check.text, from.why);
        if (!read) {
            return check;
        }
        const ccscript::TextForm form = from.standardInput        ? ccscript::GuessForm(check.text)
                                        : IsScriptPath(from.path) ? ccscript::TextForm::Script
                                                                  : ccscript::TextForm::Pasted;
        CheckText(form, setup, notes, false, check);
    } catch (const std::exception& error) {  // out of memory on a huge file, say
        Source source = std::move(check.source);
        check = FileCheck{};
        check.source = std::move(source);
        check.source.why = std::string("cannot check: ") + error.what();
    }
    return check;
}

// Prints what the check of one source found, both checks' findings in the
// order of the text; the code's before the layout's at the same place.
void Print(const FileCheck& check, FindingsPrinter& printer) {
    if (!check.source.why.empty()) {
        printer.Error(check.source.path, check.source.why);
        return;
    }
    printer.BeginFile(check.source.path);
    Positions positions(check.text);
    const std::vector<explain::Finding>& findings = check.explanation.findings;
    auto code = check.codeOrder.begin();
    auto layout = check.layout.begin();
    while (code != check.codeOrder.end() || layout != check.layout.end()) {
        if (layout == check.layout.end() ||
            (code != check.codeOrder.end() && findings[*code].span.begin <= layout->at)) {
            const explain::Finding& finding = findings[*code];
            printer.Finding(positions.At(finding.span.begin), IsProblem(finding),
                            explain::FindingText(check.explanation, finding, check.text));
            ++code;
        } else {
            printer.Finding(positions.At(layout->at), IsProblem(*layout),
                            textwindow::FindingText(*layout));
            ++layout;
        }
    }
    printer.EndFile(check.problems, check.notes);
}

// Checks the sources on a few threads at once, the files being independent,
// and prints each one's findings as soon as every source before it has
// printed: the output stands in the sources' order, and it streams. No more
// than a few checked sources wait for their turn at any time, so the memory
// of a run is a few files' worth, whatever its size.
class CheckInOrder {
public:
    CheckInOrder(std::vector<Source>& sources, ScriptFiles* scripts, std::size_t threads,
                 std::istream& in, const textwindow::TextSetup* setup, bool notes,
                 FindingsPrinter& printer)
        : m_sources(sources),
          m_scripts(scripts),
          m_threads(threads),
          m_ahead(2 * threads),
          m_in(in),
          m_setup(setup),
          m_notes(notes),
          m_printer(printer) {}

    void Run() {
        std::vector<std::jthread> helpers;
        for (std::size_t i = 1; i < m_threads; ++i) {
            helpers.emplace_back([this] { Work(); });
        }
        Work();
    }  // the helpers join here

private:
    void Work() {
        for (;;) {
            std::optional<Source> source;
            std::size_t index = 0;
            {
                std::unique_lock lock(m_mutex);
                m_turn.wait(lock, [this] { return m_walked || m_taken < m_printed + m_ahead; });
                if (m_walked || m_taken == m_sources.size()) {
                    m_walked = true;
                    m_turn.notify_all();
                    return;
                }
                index = m_taken++;
                source = std::move(m_sources[index]);
            }
            FileCheck check =
                CheckSource(std::move(*source), index, m_scripts, m_in, m_setup, m_notes);
            std::unique_lock lock(m_mutex);
            m_waiting.emplace(index, std::move(check));
            if (m_printing) {
                continue;  // the thread printing takes it in its turn
            }
            m_printing = true;
            while (!m_waiting.empty() && m_waiting.begin()->first == m_printed) {
                FileCheck next = std::move(m_waiting.begin()->second);
                m_waiting.erase(m_waiting.begin());
                lock.unlock();
                Print(next, m_printer);
                next = FileCheck{};
                lock.lock();
                ++m_printed;
                m_turn.notify_all();
            }
            m_printing = false;
        }
    }

    std::vector<Source>& m_sources;
    ScriptFiles* m_scripts;
    const std::size_t m_threads;
    const std::size_t m_ahead;
    std::istream& m_in;
    const textwindow::TextSetup* m_setup;
    const bool m_notes;
    FindingsPrinter& m_printer;
    std::mutex m_mutex;
    std::condition_variable m_turn;
    std::size_t m_taken = 0;    // sources handed to a thread
    std::size_t m_printed = 0;  // sources printed, in order
    bool m_walked = false;
    bool m_printing = false;
    std::map<std::size_t, FileCheck> m_waiting;  // checked, waiting for their turn
};

// The project as the Game Preview reads it; each file of it that could not
// be read is an error naming it. Null when the main font's widths are not
// there, as a layout without them would find every letter wrong.
std::optional<textwindow::TextSetup> ReadProject(std::string_view folder,
                                                 FindingsPrinter& printer) {
    const fs::path root = codetext::PathFromUtf8(folder);
    const textwindow::Project project = textwindow::ReadProject(root);
    for (const textwindow::ProjectProblem& problem : project.problems) {
        const fs::path file = codetext::PathFromUtf8(problem.file);
        printer.Error(file.is_absolute() || file == root
                          ? problem.file
                          : JoinedPath(std::string(folder), problem.file),
                      problem.what);
    }
    if (!project.main) {
        return std::nullopt;
    }
    return textwindow::SetupFor(project, textwindow::DefaultTextSetup());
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
        } else if (argument == "--print-code") {
            options.printCode = true;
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

// --print-code: the compiled files' listing on `out`, the paths that could
// not be read on `err`; the exit status as the findings would give it.
int PrintCode(const std::vector<Source>& sources, const ScriptFiles* scripts, std::ostream& out,
              std::ostream& err) {
    bool unread = false;
    for (const Source& source : sources) {
        if (!source.why.empty()) {
            err << textwindow::Printable(source.path)
                << ": error: " << textwindow::Printable(source.why) << "\n";
            unread = true;
        }
    }
    if (scripts != nullptr) {
        scripts->PrintCode(out);
    }
    return unread                                          ? kCannotCheck
           : scripts != nullptr && scripts->Problems() > 0 ? kProblems
                                                           : kNoProblem;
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

    FindingsPrinter printer(options.json ? Format::Json : Format::Text, options.notes, out, err);
    std::optional<textwindow::TextSetup> setup;
    if (!options.project.empty() && !options.printCode) {
        setup = ReadProject(options.project, printer);
    }
    std::vector<Source> sources;
    SourceWalker walker(std::vector<std::string>(options.paths.begin(), options.paths.end()));
    while (std::optional<Source> source = walker.Next()) {
        sources.push_back(std::move(*source));
    }
    // One .ccs file named alone is read alone; any more, or those of a
    // folder, are a project.
    const std::size_t scriptCount = ScriptFiles::CountIn(sources);
    const bool alone =
        scriptCount == 1 && std::any_of(sources.begin(), sources.end(), [&](const Source& s) {
            return ScriptFiles::IsScriptFile(s) &&
                   std::find(options.paths.begin(), options.paths.end(), s.path) !=
                       options.paths.end();
        });
    std::optional<ScriptFiles> scripts;
    if (scriptCount > 0) {
        scripts.emplace(sources, alone);
    }
    if (options.printCode) {
        return PrintCode(sources, scripts ? &*scripts : nullptr, out, err);
    }
    const std::size_t threads = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    CheckInOrder(sources, scripts ? &*scripts : nullptr, threads, in, setup ? &*setup : nullptr,
                 options.notes, printer)
        .Run();
    return printer.Finish();
}

}  // namespace hexmonger::cli
