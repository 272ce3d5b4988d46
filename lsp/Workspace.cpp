/*
 * Holds the editor's open documents, disk texts kept by write time and size, folder listings and
 * each project's text setup, and compiles them into an Analysis. Analyze adds the CoilSnake
 * projects of open documents lying outside every folder, lists each folder's .ccs files, lets the
 * first folder containing each open document claim it, and compiles each folder as one project; an
 * unclaimed document is compiled alone. Compile reads every file, included ones among them,
 * through ReadText, so an open document's text wins over the disk's, then turns each file's
 * findings into diagnostics sorted by offset. Open and Close make the next Analyze walk the
 * folders again.
 */
#include "lsp/Workspace.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "core/ccscript/ScriptText.h"
#include "core/codetext/Utf8.h"
#include "core/explain/Describe.h"
#include "core/textwindow/Project.h"
#include "lsp/Uri.h"

namespace hexmonger::lsp {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kProjectFile = "Project.snake";
constexpr std::string_view kScriptsFolder = "ccscript";

// A missing or unreadable Project.snake fills `error` instead of throwing, and the folder counts
// as no project.
bool IsCoilSnakeProject(const fs::path& folder) {
    std::error_code error;
    return fs::is_regular_file(folder / kProjectFile, error);
}

// The CoilSnake project `path` lies in: the nearest folder above it with a Project.snake.
fs::path ProjectAbove(const fs::path& path) {
    for (fs::path folder = path.parent_path(); !folder.empty(); folder = folder.parent_path()) {
        if (IsCoilSnakeProject(folder)) {
            return folder;
        }
        // The root is its own parent, so the walk stops there.
        if (folder == folder.parent_path()) {
            break;
        }
    }
    return {};
}

// Only a strict descendant at a path boundary: "/a/bc" is not under "/a/b", nor is "/a/b" itself;
// a folder ending in "/", such as "/", needs only the prefix.
bool IsUnder(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           (folder.back() == '/' || path[folder.size()] == '/');
}

Severity SeverityOf(explain::FindingKind kind) {
    if (kind == explain::FindingKind::ScriptError) {
        return Severity::Error;  // the compiler stops at it
    }
    if (explain::IsProblem(kind)) {
        return Severity::Warning;  // compiled, but the game does not do what was meant
    }
    // A slip the compiler lets pass is worth a look; how the game reads a
    // value, or which of its routines reads a text, is only a hint.
    return kind == explain::FindingKind::ScriptNote ? Severity::Information : Severity::Hint;
}

// Where a layout finding at `at` is marked: the word it stands at.
explain::Span WordAt(std::string_view text, std::size_t at) {
    // Stops at a space, quote, "[", "{" or line break: in "hi there" a finding at 3 marks "there";
    // one at a stopping character marks that one character.
    at = std::min(at, text.size());
    std::size_t end = at;
    while (end < text.size() && text[end] != ' ' && text[end] != '"' && text[end] != '[' &&
           text[end] != '{' && text[end] != '\n' && text[end] != '\r') {
        end += CharacterLength(text, end);
    }
    if (end == at && at < text.size()) {
        end = at + CharacterLength(text, at);
    }
    return {at, end};
}

void Diagnose(AnalyzedFile& file, const std::optional<textwindow::TextSetup>& setup) {
    const explain::Explanation& explanation = file.explanation;
    for (const explain::Finding& finding : explanation.findings) {
        explain::Span span = finding.span;
        // An empty span is widened to one character so the editor has something to mark; one at
        // the text's very end stays empty.
        if (span.end <= span.begin && span.begin < file.text.size()) {
            span.end = span.begin + CharacterLength(file.text, span.begin);
        }
        file.diagnostics.push_back({span, SeverityOf(finding.kind),
                                    explain::FindingText(explanation, finding, file.text)});
    }
    if (setup) {
        const textwindow::Layout layout =
            textwindow::LayOutRead(ccscript::TextForm::Script, explanation, file.text, *setup,
                                   file.moduleName);
        for (const textwindow::Finding& finding : layout.findings) {
            // A finding whose piece is out of range is kept.
            if (finding.piece < explanation.pieces.size() &&
                !explanation.pieces[finding.piece].dialogue) {
                continue;  // text the game's own routines read: never shown in the text window
            }
            // A line that runs over only if every name were at its longest
            // is worth knowing, not a fault of the text as it is.
            const bool sure = textwindow::IsProblem(finding.kind) &&
                              finding.kind != textwindow::FindingKind::OverflowWithLongestNames;
            file.diagnostics.push_back({WordAt(file.text, finding.at),
                                        sure ? Severity::Warning : Severity::Information,
                                        textwindow::FindingText(finding)});
        }
    }
    // Stable, so at one offset the script's findings stay before the layout's, each in its own
    // order.
    std::stable_sort(file.diagnostics.begin(), file.diagnostics.end(),
                     [](const FileDiagnostic& a, const FileDiagnostic& b) {
                         return a.span.begin < b.span.begin;
                     });
}

}  // namespace

// A relative path is resolved against the current folder, then ".." and "." are removed and
// trailing slashes dropped, except a lone "/": "a/b/../c/" run in "/w" becomes "/w/a/c".
std::string NormalPath(const fs::path& path) {
    std::error_code error;
    const fs::path absolute = path.is_absolute() ? path : fs::absolute(path, error);
    std::string normal = absolute.lexically_normal().generic_string();
    while (normal.size() > 1 && normal.back() == '/') {
        normal.pop_back();
    }
    return normal;
}

// Each module's name uses are worked out on first asking and kept in m_names, which this const
// method fills in.
const std::vector<ccscript::NameUse>& AnalyzedProject::Names(ccscript::ModuleId module) const {
    auto found = m_names.find(module);
    if (found == m_names.end()) {
        found = m_names.emplace(module, ccscript::NameUses(*project, module)).first;
    }
    return found->second;
}

// A file matches by the URI as given or by its normalized path; when a file is in several
// projects, the first project listing it wins.
Analysis::Found Analysis::FindUri(std::string_view uri) const {
    const std::optional<std::string> path = PathOfUri(uri);
    const std::string normal = path ? NormalPath(*path) : std::string();
    for (const auto& project : projects) {
        for (const AnalyzedFile& file : project->files) {
            if (file.uri == uri || (!normal.empty() && file.path == normal)) {
                return {project.get(), &file};
            }
        }
    }
    return {};
}

Workspace::Folder Workspace::FolderFor(const fs::path& root) {
    if (IsCoilSnakeProject(root)) {
        return {root / kScriptsFolder, root};
    }
    // A scripts folder opened by itself: its project, if any, is above it.
    return {root, ProjectAbove(root / "x")};
}

void Workspace::SetFolders(const std::vector<std::string>& folders) {
    m_folders.clear();
    for (const std::string& folder : folders) {
        m_folders.push_back(FolderFor(fs::path(NormalPath(folder))));
    }
}

// Opening a URI already open replaces its document; a URI that is no file: URI leaves the path
// empty, which later keeps it out of every folder.
void Workspace::Open(std::string uri, std::string text, std::int64_t version) {
    Document document;
    const std::optional<std::string> path = PathOfUri(uri);
    document.path = path ? NormalPath(*path) : std::string();
    document.uri = uri;
    document.text = std::move(text);
    document.version = version;
    m_documents[std::move(uri)] = std::move(document);
    m_relist = true;  // perhaps a file made since the folders were listed
}

bool Workspace::Change(const std::string& uri, const std::vector<TextChange>& changes,
                       std::int64_t version, Encoding encoding) {
    const auto found = m_documents.find(uri);
    if (found == m_documents.end()) {
        return false;
    }
    Document& document = found->second;
    // Changes apply in order, each to the text the one before left, so the lines are indexed again
    // for each; one with no range replaces the whole text.
    for (const TextChange& change : changes) {
        if (!change.range) {
            document.text = change.text;
            continue;
        }
        const LineIndex lines(document.text);
        const std::size_t begin = lines.OffsetOf(change.range->start, encoding);
        // An end before the start is taken as the start, making the change an insertion.
        const std::size_t end = std::max(begin, lines.OffsetOf(change.range->end, encoding));
        document.text.replace(begin, end - begin, change.text);
    }
    document.version = version;
    return true;
}

void Workspace::Close(const std::string& uri) {
    m_documents.erase(uri);
    m_relist = true;
}

const Document* Workspace::FindDocument(const std::string& uri) const {
    const auto found = m_documents.find(uri);
    return found == m_documents.end() ? nullptr : &found->second;
}

std::optional<std::string> Workspace::ReadText(const std::string& path) {
    // An open document's text is used over the file on disk at the same normalized path.
    for (const auto& [uri, document] : m_documents) {
        if (document.path == path) {
            return document.text;
        }
    }
    std::error_code error;
    const fs::file_time_type time = fs::last_write_time(path, error);
    if (error) {
        m_disk.erase(path);
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    DiskFile& kept = m_disk[path];
    // A kept text is read again only when its write time or size changed since it was read.
    if (kept.time != time || kept.size != size) {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            m_disk.erase(path);
            return std::nullopt;
        }
        kept.text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        kept.time = time;
        kept.size = size;
    }
    return kept.text;
}

// kNone is static so the reference returned for no project stays valid.
const std::optional<textwindow::TextSetup>& Workspace::SetupOf(const fs::path& project) {
    static const std::optional<textwindow::TextSetup> kNone;
    if (project.empty()) {
        return kNone;
    }
    // Read again only when one of its files changed.
    std::vector<fs::file_time_type> times;
    for (const std::string_view file :
         {textwindow::kMainWidthsFile, textwindow::kMrSaturnWidthsFile, textwindow::kWindowTableFile,
          textwindow::kItemTableFile, textwindow::kTeleportNameFile, textwindow::kEnemyTableFile}) {
        std::error_code error;
        // On error last_write_time yields file_time_type::min(), so a file appearing or vanishing
        // also counts as a change.
        times.push_back(fs::last_write_time(project / file, error));
    }
    Setup& kept = m_setups[NormalPath(project)];
    // A project seen first has no times kept, so its setup is read then.
    if (kept.times != times) {
        kept.times = times;
        // Read as the Game Preview and the check read it.
        const textwindow::Project read = textwindow::ReadProject(project);
        kept.setup.reset();
        // Without the main font widths the project has no setup, and no layout findings are made.
        if (read.main) {
            kept.setup = textwindow::SetupFor(read, textwindow::DefaultTextSetup());
        }
    }
    return kept.setup;
}

std::unique_ptr<AnalyzedProject> Workspace::Compile(const Folder* folder,
                                                    const std::vector<std::string>& paths,
                                                    const std::string* loneText) {
    auto analyzed = std::make_unique<AnalyzedProject>();
    ccscript::Project::Options options;
    options.lone = folder == nullptr;
    // Files that scripts include are read through ReadText too, so their open documents' texts are
    // used.
    options.readFile = [this](const std::string& path) { return ReadText(NormalPath(path)); };
    analyzed->project = std::make_unique<ccscript::Project>(options);
    ccscript::Project& project = *analyzed->project;
    std::vector<std::string> added;
    for (const std::string& path : paths) {
        std::optional<std::string> text = loneText != nullptr ? *loneText : ReadText(path);
        // A text holding a NUL byte is not compiled.
        if (!text || text->find('\0') != std::string::npos) {
            continue;  // gone, unreadable, or no text
        }
        // A lone file is read as the check reads one: with no module name of its own.
        project.AddFile(folder == nullptr ? std::string() : path, std::move(*text));
        // `added` keeps the paths in the order they were added; the loop below pairs the id-th
        // explanation with the id-th of them.
        added.push_back(path);
    }
    project.Compile();
    if (folder != nullptr) {
        analyzed->folder = NormalPath(folder->scripts);
        analyzed->setup = SetupOf(folder->project);
    } else if (!paths.empty()) {
        // A lone file takes the setup of the CoilSnake project above it, if any.
        analyzed->setup = SetupOf(ProjectAbove(paths.front()));
    }
    std::vector<explain::Explanation> explanations = ccscript::ExplainFiles(project);
    analyzed->files.resize(explanations.size());
    for (ccscript::ModuleId id = 0; id < explanations.size(); ++id) {
        AnalyzedFile& file = analyzed->files[id];
        file.path = added[id];
        file.uri = UriOfPath(file.path);
        // An open document's own URI is kept over the one made from its path, so its diagnostics
        // reach the editor under the name it used; when several match, the last does.
        for (const auto& [uri, document] : m_documents) {
            if (document.path == file.path) {
                file.uri = uri;
            }
        }
        file.module = id;
        file.text = project.GetModule(id).text;
        file.explanation = std::move(explanations[id]);
        file.moduleName = project.GetModule(id).name;
        file.lines = LineIndex(file.text);
        Diagnose(file, analyzed->setup);
    }
    // The bytes each file makes are in its explanation now; the compiled
    // code, at 18 bytes a byte, is not needed again.
    for (ccscript::ModuleId id = 0; id < project.ModuleCount(); ++id) {
        project.GetModule(id).code = ccscript::Code();
    }
    return analyzed;
}

const std::vector<std::string>& Workspace::Listing(const fs::path& folder,
                                                   std::vector<std::string>& notices) {
    // A listing is kept per normalized folder; m_relist walks every folder again until Analyze
    // clears it after all are listed.
    const std::string key = NormalPath(folder);
    auto found = m_listings.find(key);
    if (found != m_listings.end() && !m_relist) {
        return found->second;
    }
    std::vector<std::string> paths;
    std::size_t entries = 0;
    std::error_code error;
    // An error partway through the walk ends it quietly, keeping the paths found so far.
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                        error);
    for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        // Folders count toward kMostEntries as well as files.
        if (++entries > kMostEntries) {
            // A home folder opened by mistake, say: not walked to its end.
            notices.push_back("The folder " + key + " holds more than " +
                              std::to_string(kMostEntries) +
                              " files and folders: only the first were looked through for .ccs "
                              "files. Open the CoilSnake project's folder instead.");
            break;
        }
        std::error_code kind;
        // A folder named with ".ccs" is not taken as a file.
        if (it->path().extension() == ".ccs" && !it->is_directory(kind)) {
            paths.push_back(NormalPath(it->path()));
        }
    }
    // Sorted, so the files are added in the same order on every compilation.
    std::sort(paths.begin(), paths.end());
    found = m_listings.insert_or_assign(key, std::move(paths)).first;
    return found->second;
}

Analysis Workspace::Analyze() {
    Analysis analysis;
    // `claimed` follows the map's iteration order, which stays the same while the map is not
    // changed here.
    std::vector<bool> claimed(m_documents.size(), false);
    const auto claim = [&](const std::string& scripts, std::vector<std::string>& paths) {
        std::size_t i = 0;
        for (const auto& [uri, document] : m_documents) {
            // A claimed document is skipped by later folders, so it belongs to the first folder
            // under whose scripts folder it lies, even though a listed disk file may appear in
            // several.
            if (!claimed[i] && !document.path.empty() && IsUnder(document.path, scripts) &&
                document.path.ends_with(".ccs")) {
                claimed[i] = true;
                if (std::find(paths.begin(), paths.end(), document.path) == paths.end()) {
                    paths.push_back(document.path);  // open, but not (yet) on disk
                }
            }
            ++i;
        }
    };
    // A copy, so projects found through open documents are not kept among the workspace's folders
    // after this compilation.
    std::vector<Folder> folders = m_folders;
    // Documents outside every folder, within a CoilSnake project: that project is read too.
    for (const auto& entry : m_documents) {
        const std::string& path = entry.second.path;
        if (path.empty()) {
            continue;
        }
        const bool inFolder = std::any_of(
            folders.begin(), folders.end(),
            [&](const Folder& folder) { return IsUnder(path, NormalPath(folder.scripts)); });
        if (!inFolder) {
            const fs::path project = ProjectAbove(path);
            // Only a document inside the project's ccscript folder brings the project in.
            if (!project.empty() && IsUnder(path, NormalPath(project / kScriptsFolder))) {
                folders.push_back(FolderFor(project));  // its other documents are in it now
            }
        }
    }
    for (const Folder& folder : folders) {
        const std::string scripts = NormalPath(folder.scripts);
        std::vector<std::string> paths = Listing(folder.scripts, analysis.notices);
        claim(scripts, paths);
        // A folder with no .ccs files and no claimed documents makes no project.
        if (!paths.empty()) {
            analysis.projects.push_back(Compile(&folder, paths));
        }
    }
    m_relist = false;
    std::size_t i = 0;
    // Documents with no path and those outside every scripts folder are compiled here, each by
    // itself, from their open text.
    for (const auto& [uri, document] : m_documents) {
        if (!claimed[i++]) {
            auto lone = Compile(nullptr, {document.path}, &document.text);
            // No file results when the document's text holds a NUL byte.
            if (!lone->files.empty()) {
                lone->files.front().uri = uri;
                analysis.projects.push_back(std::move(lone));
            }
        }
    }
    return analysis;
}

}  // namespace hexmonger::lsp
