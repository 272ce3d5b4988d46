#pragma once

// The fourth phase: files read as the compiler reads a project (src/module.cpp
// and src/compiler.cpp of ccscript_legacy). Each file is a module named by
// its file name; every module imports the standard library (std, stdarg)
// and whatever it names with "import"; "module.name" reaches any module of
// the project. All modules are declared before any is evaluated, so a name
// may be used above its definition or in another file.
//
// What the compiler would place in the ROM is kept per module as Code, and
// what "ROM[...] =" and "ROMTBL[...] =" write elsewhere as patches. Faults
// are kept with the module whose text they point into.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ccscript/Code.h"
#include "core/ccscript/Diagnostics.h"
#include "core/ccscript/Scope.h"
#include "core/ccscript/Syntax.h"

namespace hexmonger::ccscript {

using ModuleId = std::uint32_t;

class Evaluator;

/** A place in the code: a label, or a place the compiler makes for an if, a menu, and, or. */
struct Anchor {
    std::string_view name;  // empty for the compiler's own
    ModuleId module = 0;
    explain::Span span;     // the label's name in its module's text
    const Code* code = nullptr;  // where it was set; null until then
    std::uint32_t at = 0;
};

/** A write elsewhere in the ROM: ROM[base] = value, ROMTBL[base, size, index] = value. */
struct Patch {
    ModuleId module = 0;
    explain::Span span;                    // the statement in its module's text
    bool table = false;                    // ROMTBL
    std::optional<std::uint32_t> address;  // base + size × index, unless a label's address is in it
    Code value;
    /**
     * Whether the value is game text (strings and commands such as goto),
     * which the game's text reader runs; otherwise it is data (numbers,
     * "byte", "short", "long", a label's address) for the game's code.
     */
    bool text = false;
};

struct Module {
    std::string path;  // as given
    std::string name;  // the compiler's name for it: the file name up to its first "."
    std::string text;
    bool builtin = false;  // the standard library
    Tree tree;
    Scope root;     // its own definitions and labels
    Scope imports;  // what its imports define; the root's parent
    Code code;      // what the compiler places for it
    DiagnosticSink diagnostics;
    std::vector<std::uint32_t> patches;  // its patches, in order
    std::vector<AnchorId> labels;        // its top-level labels, in order
    bool readFailed = false;             // its text could not be read as CCScript
};

class Project {
public:
    struct Options {
        /**
         * A lone file or a paste: names that no file here defines may be
         * defined by files that are not here; they are noted, not faults.
         */
        bool lone = false;
        /**
         * Reads a file that an import or an insertbin names (its path as the
         * compiler resolves it); none when it cannot. Without it, such files
         * are not read.
         */
        std::function<std::optional<std::string>(const std::string& path)> readFile;
    };

    explicit Project(Options options);
    ~Project();
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    /** Adds a file: the path it is known by, and its text. */
    ModuleId AddFile(std::string path, std::string text);

    /** Reads, declares and evaluates every module, as the compiler would. */
    void Compile();

    const Options& GetOptions() const { return m_options; }
    std::size_t ModuleCount() const { return m_modules.size(); }
    Module& GetModule(ModuleId id) { return *m_modules[id]; }
    const Module& GetModule(ModuleId id) const { return *m_modules[id]; }
    /** The module named `name`; none when the project has none. */
    std::optional<ModuleId> FindModule(std::string_view name) const;
    /** The files added, in order (builtin and imported modules follow them). */
    std::size_t FileCount() const { return m_files; }

    const std::vector<Anchor>& Anchors() const { return m_anchors; }
    const std::vector<Patch>& Patches() const { return m_patches; }

    // For the evaluator.
    AnchorId NewAnchor(std::string_view name, ModuleId module, explain::Span span);
    void SetAnchor(AnchorId anchor, const Code& code, std::uint32_t at);
    std::uint32_t AddPatch(Patch patch);
    std::map<std::string, int, std::less<>>& Counters() { return m_counters; }
    /** Modules that define `name`, for the words of an ambiguous name. */
    std::vector<std::string>& Ambiguity(std::uint32_t index) { return m_ambiguities[index]; }
    std::uint32_t NewAmbiguity() {
        m_ambiguities.emplace_back();
        return static_cast<std::uint32_t>(m_ambiguities.size() - 1);
    }

private:
    ModuleId AddModule(std::string path, std::string text, bool builtin, bool readNow);
    static void Read(Module& module);
    void ProcessImports();
    void Include(Scope& table, const Module& other, const std::vector<ModuleId>& merged);
    std::optional<ModuleId> Import(Module& into, std::string_view name, bool isString,
                                   explain::Span where);

    Options m_options;
    std::unique_ptr<Evaluator> m_evaluator;  // while compiling
    std::vector<std::unique_ptr<Module>> m_modules;
    std::map<std::string, ModuleId, std::less<>> m_byName;
    Scope m_standardImports;  // what a module that imports nothing more falls back on
    std::size_t m_files = 0;
    std::vector<Anchor> m_anchors;
    std::vector<Patch> m_patches;
    std::map<std::string, int, std::less<>> m_counters;
    std::vector<std::vector<std::string>> m_ambiguities;
};

/** The compiler's name for a module: the file name from its last separator to its first ".". */
std::string ModuleName(std::string_view path);

}  // namespace hexmonger::ccscript
