#pragma once

// What the server knows of the user's files: the workspace folders (each a
// CoilSnake project, or a folder of scripts), the documents the editor has
// open (their text as typed, over the files on disk), and what one
// compilation of all of it found. A folder's scripts are every .ccs file
// under its "ccscript" folder when it holds a Project.snake, or under the
// folder itself otherwise; a document outside every folder is read as part
// of the CoilSnake project above it, or alone, as a project of one file.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/ccscript/Names.h"
#include "core/ccscript/Project.h"
#include "core/explain/Explain.h"
#include "core/textwindow/TextWindow.h"
#include "lsp/TextPositions.h"

namespace hexmonger::lsp {

/** The protocol's severities. */
enum class Severity : int { Error = 1, Warning = 2, Information = 3, Hint = 4 };

struct FileDiagnostic {
    explain::Span span;
    Severity severity = Severity::Warning;
    std::string message;
    friend bool operator==(const FileDiagnostic&, const FileDiagnostic&) = default;
};

/** One file of a compiled project. */
struct AnalyzedFile {
    std::string uri;        // the editor's own, for an open document
    std::string path;       // normalized; empty for a lone file's module
    std::string_view text;  // the module's text
    ccscript::ModuleId module = 0;
    explain::Explanation explanation;
    std::string moduleName;  // the compiler's name for it, by which battle texts are found
    std::vector<FileDiagnostic> diagnostics;
    LineIndex lines{{}};
};

/** A project as compiled once, with each of its files' findings. */
class AnalyzedProject {
public:
    std::unique_ptr<ccscript::Project> project;
    std::string folder;  // the scripts' folder; empty for a lone file
    // The project's fonts and windows, for laying text out; none without them.
    std::optional<textwindow::TextSetup> setup;
    std::vector<AnalyzedFile> files;  // by module id

    /** The names written in a file (worked out on first use, then kept). */
    const std::vector<ccscript::NameUse>& Names(ccscript::ModuleId module) const;

private:
    mutable std::map<ccscript::ModuleId, std::vector<ccscript::NameUse>> m_names;
};

/** Everything compiled at once, each file found by its path. */
struct Analysis {
    std::vector<std::unique_ptr<AnalyzedProject>> projects;
    std::vector<std::string> notices;  // what the user should know about the folders

    struct Found {
        const AnalyzedProject* project = nullptr;
        const AnalyzedFile* file = nullptr;
    };
    /** The file of an open document's URI, or of a path. */
    Found FindUri(std::string_view uri) const;
};

struct Document {
    std::string uri;
    std::string path;  // normalized; empty when the URI names no file
    std::string text;
    std::int64_t version = 0;
};

/** A change of a document's text: a range in the editor's positions, or (none) the whole. */
struct TextChange {
    std::optional<Range> range;
    std::string text;
};

class Workspace {
public:
    /** The folders' paths (from the editor's workspace folders or root). */
    void SetFolders(const std::vector<std::string>& folders);

    void Open(std::string uri, std::string text, std::int64_t version);
    /** Applies the changes in order; false when the document is not open. */
    bool Change(const std::string& uri, const std::vector<TextChange>& changes,
                std::int64_t version, Encoding encoding);
    void Close(const std::string& uri);
    const Document* FindDocument(const std::string& uri) const;
    /**
     * The folders' files are listed again at the next compilation (they are
     * listed once, not at every change: files were made, saved or removed).
     */
    void Relist() { m_relist = true; }

    /** The most files and folders looked through in one workspace folder. */
    static constexpr std::size_t kMostEntries = 200000;

    /** Compiles every project (the folders' and those of open documents outside them). */
    Analysis Analyze();

private:
    struct Folder {
        std::filesystem::path scripts;  // whose .ccs files are the project's
        std::filesystem::path
            project;  // the CoilSnake project whose fonts lay text out; may be empty
    };
    struct DiskFile {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        std::string text;
    };
    struct Setup {
        std::vector<std::filesystem::file_time_type> times;
        std::optional<textwindow::TextSetup> setup;
    };

    static Folder FolderFor(const std::filesystem::path& root);
    std::optional<std::string> ReadText(const std::string& path);
    const std::optional<textwindow::TextSetup>& SetupOf(const std::filesystem::path& project);
    // The .ccs files under a folder, sorted; listed again only when asked to.
    const std::vector<std::string>& Listing(const std::filesystem::path& folder,
                                            std::vector<std::string>& notices);
    // A folder's project of the files at `paths`, or (no folder) a lone file's of `loneText`.
    std::unique_ptr<AnalyzedProject> Compile(const Folder* folder,
                                             const std::vector<std::string>& paths,
                                             const std::string* loneText = nullptr);

    std::vector<Folder> m_folders;
    std::map<std::string, Document> m_documents;                 // by URI
    std::map<std::string, DiskFile> m_disk;                      // files read from disk, by path
    std::map<std::string, Setup> m_setups;                       // by CoilSnake project folder
    std::map<std::string, std::vector<std::string>> m_listings;  // .ccs files by folder
    bool m_relist = true;
};

/** A path as the workspace keys it: absolute, normalized, with "/" between its parts. */
std::string NormalPath(const std::filesystem::path& path);

}  // namespace hexmonger::lsp
