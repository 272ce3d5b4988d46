/*
 * Lists every name written in one module of a compiled project, each with its kind, whether it is
 * a definition, and the module and span of its definition. A Walker visits the module's statements
 * in tree order and keeps a stack of scopes, holding command parameters and block labels, while it
 * visits. Identifiers are resolved against that stack, the module's root scope and the project's
 * anchors. Expressions inside the braces of escaped strings are parsed again from the read
 * contents, and their positions are mapped back into the file. Results are sorted by where they
 * begin.
 */
#include "core/ccscript/Names.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/ccscript/Lexer.h"
#include "core/ccscript/Parser.h"

namespace hexmonger::ccscript {

namespace {

using explain::Span;

// A parameter or label visible in a scope; kind stays Label for entries that CollectLabels adds.
struct Local {
    std::string_view name;
    Span span;  // in the module's text
    NameKind kind = NameKind::Label;
};

class Walker {
public:
    Walker(const Project& project, ModuleId id, std::vector<NameUse>& out)
        : m_project(project), m_id(id), m_module(project.GetModule(id)), m_out(out) {}

    void Run() {
        for (const NodeId statement : m_module.tree.statements) {
            Visit({&m_module.tree, statement, m_id});
        }
        // Stable, so uses that start at the same place keep the order they were visited in.
        std::stable_sort(m_out.begin(), m_out.end(), [](const NameUse& a, const NameUse& b) {
            return a.span.begin < b.span.begin;
        });
    }

private:
    void Add(Span span, NameKind kind, bool definition, ModuleId module, Span target) {
        m_out.push_back({span, kind, definition, module, target});
    }

    void Visit(const NodeRef& node) {
        const Node& n = *node;
        switch (n.kind) {
            case NodeKind::CommandDef: {
                const Span name = node.InFile(n.name);
                Add(name, NameKind::Command, true, m_id, name);
                // The body sees the parameters, and its own labels, in a scope of its own.
                std::vector<Local> own;
                // Parameters are recorded as definitions and also become the command's own scope,
                // which a noScope body block then fills with its labels.
                for (const Span parameter : node.tree->ParametersOf(n)) {
                    const Span place = node.InFile(parameter);
                    Add(place, NameKind::Parameter, true, m_id, place);
                    own.push_back({node.tree->TextOf(parameter), place, NameKind::Parameter});
                }
                m_scopes.push_back(std::move(own));
                VisitChildren(node);
                m_scopes.pop_back();
                return;
            }
            case NodeKind::ConstDef: {
                const Span name = node.InFile(n.name);
                Add(name, NameKind::Constant, true, m_id, name);
                VisitChildren(node);
                return;
            }
            case NodeKind::Label: {
                const Span name = node.InFile(n.name);
                Add(name, NameKind::Label, true, m_id, name);
                return;
            }
            case NodeKind::Block: {
                // A block's labels are its own (a command's body shares the command's scope).
                const bool own = !n.noScope;
                if (own) {
                    m_scopes.emplace_back();
                }
                // Labels are gathered before the children are visited, so a use written above its
                // label still resolves. With no open scope, which can only happen for a noScope
                // block outside a command, nothing is gathered.
                for (std::uint32_t i = 0; i < n.count && !m_scopes.empty(); ++i) {
                    CollectLabels(node.Child(i), m_scopes.back());
                }
                VisitChildren(node);
                if (own) {
                    m_scopes.pop_back();
                }
                return;
            }
            case NodeKind::Ident:
                Resolve(node);
                VisitChildren(node);
                return;
            case NodeKind::String:
                if (n.escaped) {
                    VisitEscaped(node);
                } else {
                    VisitChildren(node);
                }
                return;
            default:
                VisitChildren(node);
                return;
        }
    }

    void VisitChildren(const NodeRef& node) {
        for (std::uint32_t i = 0; i < node->count; ++i) {
            Visit(node.Child(i));
        }
    }

    // The labels a block defines, as the evaluator's first pass finds them:
    // through expressions, not into blocks of their own.
    void CollectLabels(const NodeRef& node, std::vector<Local>& into) {
        switch (node->kind) {
            case NodeKind::Label:
                into.push_back({node.tree->TextOf(node->name), node.InFile(node->name)});
                return;
            case NodeKind::ExprStmt:
            case NodeKind::And:
            case NodeKind::Or:
            case NodeKind::Not:
            case NodeKind::Flag:
            case NodeKind::Bounded:
            case NodeKind::Ident:
            case NodeKind::If:
            case NodeKind::Menu:
                for (std::uint32_t i = 0; i < node->count; ++i) {
                    CollectLabels(node.Child(i), into);
                }
                return;
            default:
                return;
        }
    }

    // Searches innermost scope first. The flag keeps parameters and labels apart, so Resolve can
    // try them at different points in its order.
    const Local* FindLocal(std::string_view name, bool parameters) const {
        for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
            for (const Local& local : *scope) {
                if (local.name == name && (local.kind == NameKind::Parameter) == parameters) {
                    return &local;
                }
            }
        }
        return nullptr;
    }

    void Resolve(const NodeRef& node) {
        const Node& n = *node;
        const std::string_view name = node.tree->TextOf(n.name);
        const Span span = node.InFile(n.name);
        const Scope* scope = &m_module.root;
        // A non-empty module span marks "module.name"; the name is then looked up only in that
        // module's root scope and anchors.
        const bool qualified = n.module.begin != n.module.end;
        if (qualified) {
            const auto module = m_project.FindModule(node.tree->TextOf(n.module));
            if (!module) {
                // Only the name is recorded, as Unknown; the unresolved module part gets no entry.
                Add(span, NameKind::Unknown, false, 0, {});
                return;
            }
            Add(node.InFile(n.module), NameKind::Module, false, *module, {});
            scope = &m_project.GetModule(*module).root;
        } else if (const Local* parameter = FindLocal(name, true)) {
            Add(span, NameKind::Parameter, false, m_id, parameter->span);
            return;
        }
        if (const Symbol* symbol = scope->Lookup(name)) {
            switch (symbol->kind) {
                case Symbol::Kind::Constant:
                case Symbol::Kind::Command:
                    Add(span,
                        symbol->kind == Symbol::Kind::Command ? NameKind::Command
                                                              : NameKind::Constant,
                        false, symbol->node.module, symbol->node.InFile(symbol->node->name));
                    return;
                case Symbol::Kind::Argument:
                // These end the search as Unknown; an enclosing block's label of the same name is
                // not tried.
                case Symbol::Kind::Ambiguous:
                    Add(span, NameKind::Unknown, false, 0, {});
                    return;
            }
        }
        // Labels of enclosing blocks are found only after the module's constants and commands
        // miss, and never for qualified names.
        if (!qualified) {
            if (const Local* label = FindLocal(name, false)) {
                Add(span, NameKind::Label, false, m_id, label->span);
                return;
            }
        }
        if (const auto anchor = scope->LookupAnchor(name)) {
            const Anchor& found = m_project.Anchors()[*anchor];
            Add(span, NameKind::Label, false, found.module, found.span);
            return;
        }
        Add(span, NameKind::Unknown, false, 0, {});
    }

    // A string whose escapes changed its contents keeps no expressions of
    // its own: those of its "{...}" are read here from the contents, as the
    // evaluator reads them, and placed back in the file.
    void VisitEscaped(const NodeRef& string) {
        // Non-empty places mean this tree was itself parsed from string contents.
        if (!string.tree->places.empty()) {
            return;  // a string inside such an expression: not written as such by anyone
        }
        const StringContents contents = ReadStringContents(string.tree->text, string->name);
        const std::string_view chars = contents.chars;
        // For contents "a{x}b{y}", the first pass has open 1 and close 3 and parses "x", and the
        // next search starts after 3. With "{a{b}c}", only "a{b" is parsed, because the first '}'
        // closes it.
        for (std::size_t open = chars.find('{'); open != std::string_view::npos;
             open = chars.find('{', open + 1)) {
            const std::size_t close = chars.find('}', open + 1);
            // An unclosed brace ends the scan; later text is not read.
            if (close == std::string_view::npos) {
                return;
            }
            const std::string text(chars.substr(open + 1, close - open - 1));
            DiagnosticSink ignored;  // the evaluator says what is wrong with it
            Tree tree = ParseExpression(text, ignored);
            // Character k of the expression text has index open + 1 + k in the contents, so its
            // place in the file is contents.places at that index; InFile can then turn the tree's
            // spans back into file spans.
            for (std::size_t i = open + 1; i < close; ++i) {
                tree.places.push_back(contents.places[i]);
                tree.placeEnds.push_back(contents.ends[i]);
            }
            // Only the first statement of the parsed expression is visited.
            if (!tree.statements.empty()) {
                Visit({&tree, tree.statements.front(), m_id, string.shift});
            }
            open = close;
        }
    }

    const Project& m_project;
    ModuleId m_id;
    const Module& m_module;
    std::vector<NameUse>& m_out;
    std::vector<std::vector<Local>>
        m_scopes;  // command parameters and block labels, innermost last
};

}  // namespace

// A new Walker is built for each call, so no scope state carries over between modules.
std::vector<NameUse> NameUses(const Project& project, ModuleId id) {
    std::vector<NameUse> uses;
    Walker(project, id, uses).Run();
    return uses;
}

}  // namespace hexmonger::ccscript
