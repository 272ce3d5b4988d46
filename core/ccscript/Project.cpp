/*
 * Keeps the modules of a CCScript project and runs their compilation. AddFile registers source
 * files; Compile parses them side by side, declares every module's names through an Evaluator,
 * resolves imports and then executes each non-builtin module, in that order. Modules live by index
 * in m_modules with a name index in m_byName, and the builtin std and stdarg modules take trees
 * parsed once from the standard library texts. ProcessImports gives each module a scope of
 * imported names that its root scope falls back on, and Import adds and declares modules found
 * while doing so. Anchors and patches are kept in vectors and addressed by their index.
 */
#include "core/ccscript/Project.h"

#include <utility>

#include "core/ccscript/CommandTable.h"
#include "core/ccscript/Evaluate.h"
#include "core/ccscript/Parallel.h"
#include "core/ccscript/Parser.h"

namespace hexmonger::ccscript {

namespace {

using explain::Span;

// The standard library's two files, read once for every project.
struct Library {
    // text is declared before tree, so it already holds the source when the constructor parses it.
    std::string text;
    Tree tree;
    // ParseFile is given the member text, since source has been moved from.
    explicit Library(std::string source) : text(std::move(source)) {
        DiagnosticSink ignored;  // the library is the compiler's own, and right
        tree = ParseFile(text, ignored);
    }
};

const Library& StandardLibrary() {
    // A function-local static is built once, on the first call, even if several threads call at
    // the same time.
    static const Library library(StandardLibraryText());
    return library;
}

const Library& StandardArguments() {
    static const Library library(StandardArgumentsText());
    return library;
}

// Module::CheckName: letters, digits and "_", not starting with a digit.
bool IsModuleName(std::string_view name) {
    // Examples: _a1 passes, 1a fails here, a-b fails in the loop below.
    if (!name.empty() && name[0] >= '0' && name[0] <= '9') {
        return false;
    }
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::string Directory(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    // Keeps the trailing separator so a file name can be appended: dir/a.ccs gives dir/, and a.ccs
    // gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

// Takes the last path component up to its first dot: lib/std.ccs gives std, and a.b.ccs gives a.
std::string ModuleName(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t begin = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.find('.', begin);
    return std::string(path.substr(begin, (dot == std::string_view::npos ? path.size() : dot) - begin));
}

Project::Project(Options options) : m_options(std::move(options)) {}

Project::~Project() = default;

ModuleId Project::AddFile(std::string path, std::string text) {
    // Read when the project is compiled, side by side with the other files.
    const ModuleId id = AddModule(std::move(path), std::move(text), false, false);
    // m_files counts the modules added so far; Compile reads only the first m_files modules in
    // parallel, because modules added later by Import are read as they are added.
    m_files = m_modules.size();
    return id;
}

void Project::Read(Module& module) {
    module.tree = ParseFile(module.text, module.diagnostics);
    module.readFailed = module.diagnostics.Failed();
}

ModuleId Project::AddModule(std::string path, std::string text, bool builtin, bool readNow) {
    auto module = std::make_unique<Module>();
    module->path = std::move(path);
    module->name = ModuleName(module->path);
    module->builtin = builtin;
    // The root scope first falls back on the module's own imports scope; ProcessImports may point
    // it at the shared standard table instead.
    module->root.SetParent(&module->imports);
    if (builtin) {
        const Library& library =
            module->name == "std" ? StandardLibrary() : StandardArguments();
        // Any builtin not named std takes the stdarg library; a builtin's text stays empty and its
        // name is not checked.
        module->tree = library.tree;
    } else {
        module->text = std::move(text);
        if (readNow) {
            Read(*module);
        }
        // A bad name is reported but kept, so it is still indexed below; only a duplicate name is
        // cleared.
        if (!IsModuleName(module->name)) {
            module->diagnostics.Error(
                {0, 0},
                "the file's name " + Quoted(module->name) +
                    " is no module name: use only letters, digits and “_”, not starting with a "
                    "digit",
                "module name '" + module->name +
                    "' invalid. Module names can only contain alphanumeric characters and "
                    "underscores.");
        } else if (FindModule(module->name)) {
            module->diagnostics.Error(
                {0, 0},
                "another file of the project is also named " + Quoted(module->name) +
                    ": module names must differ",
                "attempt to redefine module " + module->name + "; module names must be unique");
            module->name.clear();  // not found by name: the first keeps it
        }
    }
    // A cleared duplicate is not indexed, so FindModule keeps returning the first module of that
    // name.
    if (!module->name.empty()) {
        m_byName.emplace(module->name, static_cast<ModuleId>(m_modules.size()));
    }
    m_modules.push_back(std::move(module));
    return static_cast<ModuleId>(m_modules.size() - 1);
}

std::optional<ModuleId> Project::FindModule(std::string_view name) const {
    const auto found = m_byName.find(name);
    return found == m_byName.end() ? std::nullopt : std::optional<ModuleId>(found->second);
}

AnchorId Project::NewAnchor(std::string_view name, ModuleId module, Span span) {
    // A new anchor has no code (null, offset 0) until SetAnchor places it.
    m_anchors.push_back({name, module, span, nullptr, 0});
    return static_cast<AnchorId>(m_anchors.size() - 1);
}

void Project::SetAnchor(AnchorId anchor, const Code& code, std::uint32_t at) {
    m_anchors[anchor].code = &code;
    m_anchors[anchor].at = at;
}

std::uint32_t Project::AddPatch(Patch patch) {
    m_patches.push_back(std::move(patch));
    return static_cast<std::uint32_t>(m_patches.size() - 1);
}

void Project::Compile() {
    // Each file is parsed into its own Module before the Evaluator exists.
    ForEachIndex(m_files, [this](std::size_t id) { Read(*m_modules[id]); });
    m_evaluator = std::make_unique<Evaluator>(*this);
    // Every module is declared before any is run: a name may be used before
    // its definition, or in another file.
    for (ModuleId id = 0; id < m_modules.size(); ++id) {
        m_evaluator->Declare(id);
    }
    // Imports are processed after declaration because Include copies each imported module's root
    // symbols and anchors.
    ProcessImports();
    for (ModuleId id = 0; id < m_modules.size(); ++id) {
        if (!m_modules[id]->builtin) {
            m_evaluator->Execute(id);
        }
    }
    // Import uses m_evaluator to declare the modules it adds, so it can only run during Compile,
    // before this reset.
    m_evaluator.reset();
}

// Module::Include: merges what `other` defines into `table`; a name that
// two imports define is ambiguous. `merged` are the modules merged before.
void Project::Include(Scope& table, const Module& other, const std::vector<ModuleId>& merged) {
    // A name collides when the table already holds it as a symbol or an anchor, from an earlier
    // import.
    const auto collides = [&](std::string_view name) {
        return table.Get(name) != nullptr || table.GetAnchor(name);
    };
    const auto markAmbiguous = [&](std::string_view name) {
        const Symbol* existing = table.Get(name);
        // Already ambiguous: only this module's name is added to its list.
        if (existing != nullptr && existing->kind == Symbol::Kind::Ambiguous) {
            Ambiguity(existing->ambiguity).push_back(other.name);
            return;
        }
        const std::uint32_t index = NewAmbiguity();
        // First collision: every earlier merged module that defines the name is listed, then this
        // one; if stdarg, std and a were merged and only std defines f, importing f from this
        // module lists std, then this module.
        for (const ModuleId defining : merged) {
            const Module& candidate = *m_modules[defining];
            if (candidate.root.Get(name) != nullptr || candidate.root.GetAnchor(name)) {
                Ambiguity(index).push_back(candidate.name);
            }
        }
        Ambiguity(index).push_back(other.name);
        Symbol ambiguous;
        ambiguous.kind = Symbol::Kind::Ambiguous;
        ambiguous.ambiguity = index;
        table.Define(name, ambiguous);
    };
    // Symbols are merged first and anchors second, so a symbol and an anchor with the same name
    // also collide.
    for (std::size_t entry = 0; entry < other.root.Symbols().Size(); ++entry) {
        const auto& [name, symbol] = other.root.Symbols().At(entry);
        if (collides(name)) {
            markAmbiguous(name);
        } else {
            table.Define(name, symbol);
        }
    }
    for (std::size_t entry = 0; entry < other.root.Anchors().Size(); ++entry) {
        const auto& [name, anchor] = other.root.Anchors().At(entry);
        if (collides(name)) {
            markAmbiguous(name);
        } else {
            table.DefineAnchor(name, anchor);
        }
    }
}

// Compiler::ProcessImports: every module imports stdarg and std, then what
// it names, each merged into the table its own names fall back on. Modules
// that import nothing more share one such table.
void Project::ProcessImports() {
    std::vector<ModuleId> standard;
    for (ModuleId id = 0; id < m_modules.size(); ++id) {
        Module& module = *m_modules[id];
        if (module.builtin) {
            continue;
        }
        // Every list starts with stdarg and then std, followed by the module's own imports in the
        // order written.
        std::vector<std::pair<std::string_view, bool>> names = {{"stdarg", false}, {"std", false}};
        // The two standard imports have no place in the text, so their spans are empty.
        std::vector<Span> places = {{}, {}};
        for (const Tree::Import& import : module.tree.imports) {
            names.emplace_back(module.tree.TextOf(import.span), import.isString);
            places.push_back(import.span);
        }
        // alone means the module imports nothing beyond the two standard modules.
        const bool alone = names.size() == 2;
        // The first such module fills m_standardImports and records what was merged in standard;
        // later ones only point their root at that table.
        if (alone && !standard.empty()) {
            module.root.SetParent(&m_standardImports);
            continue;
        }
        Scope& table = alone ? m_standardImports : module.imports;
        std::vector<ModuleId> merged;
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto imported = Import(module, names[i].first, names[i].second, places[i]);
            if (!imported) {
                continue;
            }
            Include(table, *m_modules[*imported], merged);
            merged.push_back(*imported);
        }
        if (alone) {
            standard = merged;
            module.root.SetParent(&m_standardImports);
        }
    }
}

std::optional<ModuleId> Project::Import(Module& into, std::string_view written, bool isString,
                                        Span where) {
    // A bare name gets ".ccs": foo gives foo.ccs and the name foo; a string is used as written, so
    // "dir/x.ccs" gives the name x.
    const std::string file = isString ? std::string(written) : std::string(written) + ".ccs";
    const std::string name = ModuleName(file);
    // A module already known by name is reused, so a file imported by several modules is added
    // only once.
    if (const auto found = FindModule(name)) {
        return found;
    }
    const auto declared = [this](ModuleId id) {
        m_evaluator->Declare(id);
        return id;
    };
    if (name == "std" || name == "stdarg") {
        // std and stdarg are added as builtins, with paths std.ccs and stdarg.ccs and no text.
        return declared(AddModule(name + ".ccs", {}, true, true));
    }
    if (m_options.readFile) {
        // First looks beside the importing file, then, if the importer's path has a directory, at
        // the path as written.
        std::optional<std::string> text = m_options.readFile(Directory(into.path) + file);
        std::string path = Directory(into.path) + file;
        if (!text && !Directory(into.path).empty()) {
            text = m_options.readFile(file);
            path = file;
        }
        if (text) {
            return declared(AddModule(std::move(path), std::move(*text), false, true));
        }
    }
    // With lone set a missing module is only noted, not counted as an error.
    if (m_options.lone) {
        into.diagnostics.Note(where, "the module " + Quoted(name) +
                                         " is not here: what it defines is known only with it");
    } else {
        into.diagnostics.Error(where, "no file " + Quoted(file) + " can be found to import",
                               "Couldn't find module '" + file + "'");
    }
    return std::nullopt;
}

}  // namespace hexmonger::ccscript
