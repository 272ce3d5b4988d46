/*
 * Runs a parsed project's modules into byte code. Declare runs a first pass over a module's
 * top-level statements: it defines its constants, commands and labels in the module's root scope
 * and appends the root's anchors to the module's label list. Execute then runs each statement,
 * writing bytes, addresses and their places into the module's Code, and records each ROM write as
 * a patch on the project. An expression evaluates to a Value (a number not yet written, bytes
 * written from an offset, or nothing after a fault), and the current Code (m_out), the active
 * Site, the busy list, the memo of calls and the impure flag are shared by all the steps. A
 * module's Declare has to run before its Execute, since labels, constants and commands are looked
 * up in scopes that Declare fills, and a qualified name reads another module's root scope, which
 * that module's own Declare fills.
 */
#include "core/ccscript/Evaluate.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/ccscript/CommandTable.h"
#include "core/ccscript/Lexer.h"
#include "core/ccscript/Parser.h"
#include "core/codetext/ByteText.h"
#include "core/codetext/Utf8.h"

namespace hexmonger::ccscript {

namespace {

using explain::Span;

// What an expression gives: nothing (after a fault), a number not yet
// written anywhere, or the bytes it wrote to the code from `from` on.
struct Value {
    // Null follows a fault, so nothing is written for it; Number waits for Materialize; Bytes
    // means the bytes are already in the current Code.
    enum class Kind : std::uint8_t { Null, Number, Bytes };
    Kind kind = Kind::Null;
    // Read only when kind is Number.
    std::int32_t number = 0;
    // Read only when kind is Bytes: the offset in the current Code where this value's bytes begin.
    // Nothing is written when that offset equals the Code's size.
    std::uint32_t from = 0;

    static Value Null() { return {}; }
    // Each factory leaves the field that its kind does not use at zero.
    static Value Of(std::int32_t number) { return {Kind::Number, number, 0}; }
    static Value Written(std::uint32_t from) { return {Kind::Bytes, 0, from}; }
};

// HexDigitValue gives a negative value for anything that is not a hex digit.
constexpr bool IsHex(char c) {
    return HexDigitValue(c) >= 0;
}

// A character a string writes as itself, one letter, with nothing more to it.
constexpr bool IsPlainLetter(char c) {
    // Only printable ASCII from space to '~' qualifies, so bytes of 0x80 and above (parts of
    // multi-byte characters) take String's character-by-character path. The excluded characters
    // are the ones String gives meaning to: brackets for bytes, braces for expressions, '/' and
    // '|' for codes, and stray ']' or '}' for a note.
    return c >= 0x20 && c < 0x7F && c != '[' && c != ']' && c != '{' && c != '}' && c != '/' &&
           c != '|';
}

// Writes exactly six digits from the right, taking each from the low four bits and then shifting.
// 0x400000 gives "400000", a short value is padded with leading zeros, and bits above the 24th are
// dropped.
std::string Hex6(std::uint32_t address) {
    std::string text(6, '0');
    for (int i = 5; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = HexDigit(address);
        address >>= 4;
    }
    return text;
}

}  // namespace

// Holds the state for one project: the module being run, where its bytes go, the site that places
// them, and the caches that live across modules.
class Evaluator::Impl {
public:
    // Keeps a reference, so the project has to outlive the evaluator.
    explicit Impl(Project& project) : m_project(project) {}

    // Passes atRoot as true, so a constant or command at the top of the file is accepted here,
    // while one inside braces faults further down.
    void Declare(ModuleId id) {
        Module& module = m_project.GetModule(id);
        for (const NodeId statement : module.tree.statements) {
            PreTypecheck({&module.tree, statement, id}, module.root, true);
        }
        // The anchors are copied in the root scope's own order, which includes labels from nested
        // If, Menu and BlockExpr nodes that PreTypecheck reaches with the same scope.
        for (std::size_t entry = 0; entry < module.root.Anchors().Size(); ++entry) {
            const auto& [name, anchor] = module.root.Anchors().At(entry);
            module.labels.push_back(anchor);
        }
    }

    // Bytes of this module go to module.code. A fault in a builtin module during this run is
    // reported against this module, through m_module.
    void Execute(ModuleId id) {
        Module& module = m_project.GetModule(id);
        m_module = id;
        m_out = &module.code;
        m_out->Reserve(module.text.size() / 2);  // as much as scripts usually make
        // With no site active, each top-level statement is placed at its own span until a Site
        // takes over.
        m_siteActive = false;
        for (const NodeId statement : module.tree.statements) {
            Do({&module.tree, statement, id}, module.root);
        }
        // 0x10000 is one 64 KB bank, so exactly 65536 bytes pass and 65537 fault. The fault sits
        // at the zero-width span {0, 0} because no single statement is to blame.
        if (module.code.Size() > 0x10000) {
            Fault(Severity::Error, {&module.tree, kNoNode, id}, {0, 0},
                  "the module makes " + std::to_string(module.code.Size()) +
                      " bytes, more than one bank of 64 KB holds: split it into files",
                  "module '" + module.name + "' exceeds 64KB");
        }
    }

private:
    // ---- Where faults and bytes go

    Module& ModuleOf(const NodeRef& node) { return m_project.GetModule(node.module); }

    std::string_view TextOf(const NodeRef& node, Span span) const {
        return node.tree->TextOf(span);
    }
    std::string_view NameOf(const NodeRef& node) const { return node.tree->TextOf(node->name); }

    // A fault at `span` of the node's tree. Inside the standard library it
    // is the user's call that is at fault: it is said there.
    void Fault(Severity severity, const NodeRef& node, Span span, std::string_view plain,
               std::string_view compiler = {}) {
        // Any fault marks the current call impure, so Call does not memoize it: a replayed copy
        // would skip the fault at the next call.
        m_impure = true;
        ModuleId where = node.module;
        Span at = node.InFile(span);
        // When the fault comes from a builtin module, it moves to the site in the module being
        // run. With no site active, there is no place in the user's file, so the fault is dropped.
        if (ModuleOf(node).builtin) {
            if (!m_siteActive) {
                return;
            }
            where = m_module;
            at = m_site;
        }
        Module& target = m_project.GetModule(where);
        if (target.readFailed) {
            // The compiler never runs a file it could not read; what running
            // its broken tree would find says nothing more.
            return;
        }
        DiagnosticSink& sink = target.diagnostics;
        // A note carries no compiler text, so `compiler` is unused for it.
        switch (severity) {
            case Severity::Error:
                sink.Error(at, plain, compiler);
                break;
            case Severity::Warning:
                sink.Warning(at, plain, compiler);
                break;
            case Severity::Note:
                sink.Note(at, plain);
                break;
        }
    }

    // Where the bytes a node makes are placed: at the site when one is
    // being evaluated, else at the node's own span.
    Span Place(const NodeRef& node, Span span) const {
        // The active site wins. A node from another module (a command body in an imported file,
        // say) gets a zero-width span where the last placed byte ends, or {0, 0} when nothing is
        // placed yet, so its bytes never point into a file they do not belong to.
        if (m_siteActive) {
            return m_site;
        }
        if (node.module != m_module) {
            const std::size_t end = m_out->Places().empty() ? 0 : m_out->Places().back().end;
            return {end, end};
        }
        return node.InFile(span);
    }

    void Emit(std::uint8_t byte, const NodeRef& node, Span span, std::uint8_t marks = 0) {
        // Inside a call of the project's own command, each byte also gets kOwnCommandMark.
        m_out->Add(byte, m_ownSite ? marks | kOwnCommandMark : marks, Place(node, span));
    }

    void EmitCode(std::initializer_list<std::uint8_t> bytes, const NodeRef& node, Span span) {
        for (const std::uint8_t byte : bytes) {
            Emit(byte, node, span);
        }
    }

    // Everything evaluated while it lives is placed at `span` of the node:
    // the outermost name or "{...}" of the file that made it.
    class Site {
    public:
        // Only the outermost Site of the module being run sets the place. A nested one, or one for
        // a node of another module, leaves the place as it is, so everything inside a use of a
        // constant or command lands at the user's name. The destructor puts back the flag only:
        // m_site changes only when the flag was off, so it needs no restoring.
        Site(Impl& impl, const NodeRef& node, Span span) : m_impl(impl), m_was(impl.m_siteActive) {
            if (!m_was && node.module == impl.m_module) {
                impl.m_siteActive = true;
                impl.m_site = node.InFile(span);
            }
        }
        ~Site() { m_impl.m_siteActive = m_was; }
        Site(const Site&) = delete;
        Site& operator=(const Site&) = delete;

    private:
        Impl& m_impl;
        bool m_was;
    };

    // A value as the compiler's ToCodeString writes it: a number as four bytes.
    void Materialize(const Value& value, const NodeRef& node) {
        // Only a number is written here, in four little-endian bytes: 0x12345 becomes 45 23 01 00.
        // Bytes were written when they were evaluated, and Null writes nothing.
        if (value.kind == Value::Kind::Number) {
            const auto number = static_cast<std::uint32_t>(value.number);
            for (int i = 0; i < 4; ++i) {
                Emit(static_cast<std::uint8_t>(number >> (8 * i)), node, node->span);
            }
        }
    }

    std::uint32_t Size() const { return m_out->Size(); }

    // A new anchor has to be made again at every call, so a call that makes one is not memoized.
    AnchorId NewAnchor(std::string_view name, ModuleId module, Span span) {
        m_impure = true;
        return m_project.NewAnchor(name, module, span);
    }

    // ---- First pass (PreTypecheck in the compiler)

    // Defines the constant or command `node` in `scope`; false, with the
    // compiler's fault, when it stands inside braces or its name is taken.
    bool DefineAtTop(const NodeRef& node, Scope& scope, bool atRoot, Symbol::Kind kind,
                     std::string_view what) {
        // Faults if not at root, or if the name already resolves in the scope. Either way nothing
        // is defined, and the caller skips the rest of the definition.
        const Node& n = *node;
        if (!atRoot) {
            Fault(Severity::Error, node, n.span,
                  "a " + std::string(what) + " can only be defined at the top of a file, outside braces",
                  std::string(what) + "s can only be defined at global scope");
            return false;
        }
        const std::string_view name = NameOf(node);
        if (scope.Lookup(name) != nullptr) {
            Fault(Severity::Error, node, n.name, Quoted(name) + " is already defined in this file",
                  "repeat definition of identifier '" + std::string(name) + "'");
            return false;
        }
        scope.Define(name, {kind, node});
        return true;
    }

    // Runs before statements execute, so a label or constant used before its line is already
    // known. Count and SetCount are settled here too, in this pass's order.
    void PreTypecheck(const NodeRef& node, Scope& scope, bool atRoot) {
        const Node& n = *node;
        const auto child = [&](std::uint32_t i) { return node.Child(i); };
        switch (n.kind) {
            case NodeKind::ConstDef: {
                if (!DefineAtTop(node, scope, atRoot, Symbol::Kind::Constant, "constant")) {
                    return;
                }
                // The value is walked with atRoot false, so a definition nested in it faults as
                // being inside braces.
                PreTypecheck(child(0), scope, false);
                return;
            }
            case NodeKind::CommandDef: {
                if (!DefineAtTop(node, scope, atRoot, Symbol::Kind::Command, "command")) {
                    return;
                }
                // Each parameter is compared with every earlier one, and the break reports a name
                // once per repeat: for (a, b, a), the fault is at the third parameter.
                const auto parameters = node.tree->ParametersOf(n);
                for (std::size_t i = 0; i < parameters.size(); ++i) {
                    for (std::size_t j = 0; j < i; ++j) {
                        if (TextOf(node, parameters[i]) == TextOf(node, parameters[j])) {
                            const std::string parameter(TextOf(node, parameters[i]));
                            Fault(Severity::Error, node, parameters[i],
                                  "the command has two parameters named " + Quoted(parameter),
                                  "repeat definition of parameter '" + parameter + "'");
                            break;
                        }
                    }
                }
                return;
            }
            case NodeKind::Label: {
                const std::string_view name = NameOf(node);
                // A label may not reuse a name that this scope already holds as a symbol or as a
                // label.
                if (scope.Get(name) != nullptr || scope.GetAnchor(name)) {
                    Fault(Severity::Error, node, n.name,
                          "the label " + Quoted(name) + " is defined twice",
                          "repeat definition of identifier '" + std::string(name) + "'");
                    return;
                }
                scope.DefineAnchor(name, NewAnchor(name, node.module, node.InFile(n.name)));
                return;
            }
            // The value is counter * number2 + number, and then the counter steps. With the
            // counter at 2, number2 3 and number 10, this use gives 16 and leaves the counter at
            // 3. The value is kept by node for Evaluate to read later.
            case NodeKind::Count: {
                m_impure = true;
                const std::string id(TextOf(node, n.name));
                int& counter = m_project.Counters()[id];
                m_counts[&n] = Value::Of(counter * n.number2 + n.number);
                ++counter;
                return;
            }
            // Sets the named counter for later Counts. Its stored value is Bytes, so where it is
            // used it writes nothing.
            case NodeKind::SetCount:
                m_impure = true;
                m_project.Counters()[std::string(TextOf(node, n.name))] = n.number;
                m_counts[&n] = Value::Written(0);
                return;
            // These pass atRoot through unchanged: an expression at the top of the file is still
            // at the top.
            case NodeKind::ExprStmt:
            case NodeKind::And:
            case NodeKind::Or:
            case NodeKind::Not:
            case NodeKind::Flag:
            case NodeKind::Bounded:
            case NodeKind::Ident:
                for (std::uint32_t i = 0; i < n.count; ++i) {
                    PreTypecheck(child(i), scope, atRoot);
                }
                return;
            // What stands inside a condition, menu or braces is no longer at the top, so
            // definitions there fault.
            case NodeKind::If:
            case NodeKind::Menu:
            case NodeKind::BlockExpr:
                for (std::uint32_t i = 0; i < n.count; ++i) {
                    PreTypecheck(child(i), scope, false);
                }
                return;
            default:
                // Blocks are declared when they run; ROM writes never are.
                return;
        }
    }

    // ---- Statements (Do in the compiler)

    void Do(const NodeRef& node, Scope& scope) {
        // Only expression statements, blocks and ROM writes do anything when run. Their
        // definitions were handled by PreTypecheck.
        const Node& n = *node;
        const auto child = [&](std::uint32_t i) { return node.Child(i); };
        switch (n.kind) {
            case NodeKind::ExprStmt: {
                // A bare number as a statement is written out as four bytes.
                const Value value = Evaluate(child(0), scope, false);
                Materialize(value, child(0));
                return;
            }
            case NodeKind::Block:
                RunBlock(node, scope);
                return;
            case NodeKind::RomWrite:
                RomWrite(node, scope);
                return;
            default:
                return;  // definitions do nothing where they stand
        }
    }

    // A noScope block defines into the enclosing scope. Otherwise it gets a child scope of
    // `outer`, and what it defines is dropped when it ends. The first loop declares every label
    // before any statement runs, so a label can be used above its line within the block.
    void RunBlock(const NodeRef& node, Scope& outer) {
        const Node& n = *node;
        Scope own(&outer);
        Scope& scope = n.noScope ? outer : own;
        for (std::uint32_t i = 0; i < n.count; ++i) {
            PreTypecheck(node.Child(i), scope, false);
        }
        for (std::uint32_t i = 0; i < n.count; ++i) {
            Do(node.Child(i), scope);
        }
    }

    // Two children mean address and value. Four mean base, entry size, index and value, with the
    // address base + size * index. Each part is written into its own Code by pointing m_out at it
    // and then back at the module's code.
    void RomWrite(const NodeRef& node, Scope& scope) {
        const Node& n = *node;
        const auto child = [&](std::uint32_t i) { return node.Child(i); };
        const bool table = n.count == 4;
        Code* const outer = m_out;
        const auto evaluateInto = [&](Code& code, const NodeRef& part) {
            m_out = &code;
            const Value value = Evaluate(part, scope, false);
            Materialize(value, part);
            m_out = outer;
            return value;
        };
        // The three scratch Codes are reused for every ROM write and cleared first, so each write
        // starts from empty parts.
        Code& base = m_scratch[0];
        Code& size = m_scratch[1];
        Code& index = m_scratch[2];
        for (Code& scratch : m_scratch) {
            scratch.Clear();
        }
        Patch patch;
        patch.module = m_module;
        // Inside a constant or command, the patch is placed at the user's name rather than at the
        // statement in the defining file.
        patch.span = m_siteActive ? m_site : node.InFile(n.span);
        patch.table = table;
        evaluateInto(base, child(0));
        if (table) {
            evaluateInto(size, child(1));
            evaluateInto(index, child(2));
        }
        const NodeRef valueNode = child(table ? 3 : 1);
        patch.value.Reserve(8);  // most patches write a jump or an address
        evaluateInto(patch.value, valueNode);
        // The address is worked out only when none of the parts begins with a label address, that
        // is, only when it is known now. For example, base C10000, size 4 and index 3 give C1000C.
        if (!base.HasAddress(0) && !size.HasAddress(0) && !index.HasAddress(0)) {
            const std::uint32_t address = base.ReadLong(0) + size.ReadLong(0) * index.ReadLong(0);
            patch.address = address;
            // Accepted ranges are C00000 to FFFFFF and 400000 to 5FFFFF. For example, 300000
            // faults and 400000 passes.
            const bool valid = (address >= 0xC00000 && address <= 0xFFFFFF) ||
                               (address >= 0x400000 && address <= 0x5FFFFF);
            if (!valid) {
                Fault(Severity::Error, node, n.extra,
                      "the ROM has no byte at " + Hex6(address) +
                          ": addresses run from C00000 to FFFFFF and from 400000 to 5FFFFF",
                      "error in ROM write statement: bad virtual address: " + HexLower(address));
            }
        }
        // Text is what the game's text reader runs: letters, or the codes of
        // a command of the standard library (goto, call ...). Bracketed
        // bytes alone, numbers, addresses and the project's own commands
        // (its assembly, say) are data for the game's code.
        const auto& marks = patch.value.Marks();
        // A value holding any letter byte, or one that is a call of a builtin command, is marked
        // as text. Everything else is data.
        patch.text = std::any_of(marks.begin(), marks.end(),
                                 [](std::uint8_t m) { return (m & kLetterMark) != 0; }) ||
                     IsCommandCall(valueNode, scope);
        // The patch belongs to the project, and the module keeps its id.
        m_impure = true;
        m_project.GetModule(m_module).patches.push_back(m_project.AddPatch(std::move(patch)));
    }

    // Writes as many lowercase digits as the value needs, with at least one: 0 gives "0", and
    // 0x3F0000 gives "3f0000".
    static std::string HexLower(std::uint32_t value) {
        std::string text;
        do {
            text.insert(text.begin(), HexDigit(value, true));
            value >>= 4;
        } while (value != 0);
        return text;
    }

    // A call of a standard command, or a block that holds one.
    bool IsCommandCall(const NodeRef& node, Scope& scope) {
        // A braced block counts if any of its expression statements does, checked recursively.
        if (node->kind == NodeKind::BlockExpr) {
            const NodeRef block = node.Child(0);
            for (std::uint32_t i = 0; i < block->count; ++i) {
                const NodeRef statement = block.Child(i);
                if (statement->kind == NodeKind::ExprStmt &&
                    IsCommandCall(statement.Child(0), scope)) {
                    return true;
                }
            }
            return false;
        }
        if (node->kind != NodeKind::Ident) {
            return false;
        }
        const Scope* lookup = &scope;
        // A qualified name is looked up in that module's root scope. If no module has that name,
        // the lookup stays in the local scope.
        if (node->module.begin != node->module.end) {
            if (const auto module = m_project.FindModule(TextOf(node, node->module))) {
                lookup = &m_project.GetModule(*module).root;
            }
        }
        const Symbol* symbol = lookup->Lookup(NameOf(node));
        // Only a command defined in a builtin module counts. A project's own command is data,
        // whatever its body writes.
        return symbol != nullptr && symbol->kind == Symbol::Kind::Command &&
               m_project.GetModule(symbol->node.module).builtin;
    }

    // ---- Expressions (Evaluate in the compiler)

    Value Evaluate(const NodeRef& node, Scope& scope, bool asBool) {
        // asBool is true where the value is a condition (If, And, Or, Not), and it changes only
        // how a flag is written.
        const Node& n = *node;
        const auto child = [&](std::uint32_t i) { return node.Child(i); };
        switch (n.kind) {
            case NodeKind::BlockExpr: {
                // A block's bytes are whatever it writes from here on.
                const std::uint32_t from = Size();
                RunBlock(child(0), scope);
                return Value::Written(from);
            }
            case NodeKind::If:
                return If(node, scope);
            case NodeKind::Menu:
                return Menu(node, scope);
            case NodeKind::Label: {
                const std::uint32_t from = Size();
                // A label used as an expression writes nothing. It sets its anchor to the current
                // offset, so a label run inside a command body is placed where the call expands.
                const auto anchor = scope.LookupAnchor(NameOf(node));
                if (!anchor) {
                    Fault(Severity::Error, node, n.name,
                          "the label " + Quoted(NameOf(node)) +
                              " stands where the compiler cannot place it",
                          "label evaluation lookup failed for '" + std::string(NameOf(node)) +
                              "' - probable internal compiler error!");
                    return Value::Null();
                }
                m_project.SetAnchor(*anchor, *m_out, Size());
                return Value::Written(from);
            }
            case NodeKind::And:
            case NodeKind::Or: {
                // [a] [if false (and) / true (or) goto end] [b] end:
                const std::uint32_t from = Size();
                Materialize(Evaluate(child(0), scope, true), child(0));
                // A nameless anchor serves only this jump. It is set after the right side is
                // written.
                const AnchorId end = NewAnchor({}, node.module, {});
                EmitCode({0x1B, static_cast<std::uint8_t>(n.kind == NodeKind::And ? 0x02 : 0x03)},
                         node, n.name);
                // Reserves an address to the anchor, which is filled in once the anchor is placed.
                m_out->AddAddress(end, Place(node, n.name));
                Materialize(Evaluate(child(1), scope, true), child(1));
                m_project.SetAnchor(end, *m_out, Size());
                return Value::Written(from);
            }
            case NodeKind::Not: {
                // [a] [0B 00]: the result is whether a left zero
                const std::uint32_t from = Size();
                Materialize(Evaluate(child(0), scope, true), child(0));
                EmitCode({0x0B, 0x00}, node, n.name);
                return Value::Written(from);
            }
            case NodeKind::Flag: {
                // As a condition, "07 flag" loads it; elsewhere the flag's two bytes.
                const std::uint32_t from = Size();
                // Only as a condition does the flag get the 07 prefix. Elsewhere just its two
                // bytes are written.
                if (asBool) {
                    Emit(0x07, node, n.name);
                }
                const std::uint32_t at = Size();
                Materialize(Evaluate(child(0), scope, false), child(0));
                // Fewer than two bytes written faults: a string of one letter, say. A number
                // always gives four bytes, of which the first two stay, so flag 0x123 writes 23
                // 01.
                if (Size() - at < 2) {
                    Fault(Severity::Error, node, n.span,
                          "a flag needs a number of at least two bytes",
                          "substring range out of bounds");
                    return Value::Null();
                }
                // Keeps two bytes from `at` on. The 07 before `at` is untouched.
                m_out->Select(at, 0, 2, Place(node, n.span));
                return Value::Written(from);
            }
            case NodeKind::Number:
                return Value::Of(n.number);
            case NodeKind::String:
                return String(node, scope);
            case NodeKind::Ident:
                return Ident(node, scope, asBool);
            case NodeKind::Bounded: {
                const std::uint32_t from = Size();
                // A bounded expression is one construct at the user's place, so everything inside
                // it is placed at its span.
                Site site(*this, node, n.span);
                Materialize(Evaluate(child(0), scope, false), child(0));
                // Keeps `width` bytes from start = width * number of what was written. A negative
                // number keeps the first. For width 2, number 1 and the number 0x12345678 (written
                // 78 56 34 12), the result is 34 12.
                const std::uint32_t start = n.number < 0 ? 0
                                                         : static_cast<std::uint32_t>(n.width) *
                                                               static_cast<std::uint32_t>(n.number);
                m_out->Select(from, start, static_cast<std::uint32_t>(n.width),
                              Place(node, n.span));
                return Value::Written(from);
            }
            case NodeKind::InsertBin:
                // The file's bytes are not part of the memo key, so a call that inserts one is not
                // memoized.
                m_impure = true;
                return InsertBin(node);
            case NodeKind::Count:
            case NodeKind::SetCount: {
                // The value came from PreTypecheck. A Count inside a string's "{...}" is not in
                // the map, because PreTypecheck does not walk strings.
                const auto found = m_counts.find(&n);
                if (found == m_counts.end()) {
                    // Inside "{...}" of a string the compiler never counts:
                    // the value it has not got is written as these letters.
                    const std::uint32_t from = Size();
                    for (const char c : std::string_view("<invalid type>")) {
                        // Each letter is written as its character plus 0x30, the same as String
                        // writes letters, and is marked as a letter.
                        Emit(static_cast<std::uint8_t>(c + 0x30), node, n.span, kLetterMark);
                    }
                    Fault(Severity::Warning, node, n.span,
                          std::string(n.kind == NodeKind::Count ? "count" : "setcount") +
                              " inside “{...}” of a string is never worked out: the compiler "
                              "writes the letters “<invalid type>” here");
                    return Value::Written(from);
                }
                // SetCount stored Bytes, so it writes nothing and returns an empty run at the
                // current size. Count returns its number, to be materialized by the caller.
                return found->second.kind == Value::Kind::Bytes ? Value::Written(Size())
                                                                : found->second;
            }
            default:
                // Definitions, ROM writes and any other kind reached as an expression yield
                // nothing.
                return Value::Null();
        }
    }

    // if c t else e:  [c] [1B 02 false] [t] [0A end] false: [e] end:
    Value If(const NodeRef& node, Scope& scope) {
        const Node& n = *node;
        const auto child = [&](std::uint32_t i) { return node.Child(i); };
        // Two nameless anchors: `otherwise` starts the else part and `end` follows it.
        const std::uint32_t from = Size();
        const AnchorId end = NewAnchor({}, node.module, {});
        const AnchorId otherwise = NewAnchor({}, node.module, {});
        {
            // "if" and its condition are one construct: the condition's
            // bytes and the jump are placed at both.
            const NodeRef condition = child(0);
            // The site spans from the "if" keyword to the end of the condition, so the condition's
            // bytes and the 1B 02 with its address share one place.
            Site site(*this, node, {n.name.begin, condition->span.end});
            Materialize(Evaluate(condition, scope, true), condition);
            EmitCode({0x1B, 0x02}, node, n.name);
            m_out->AddAddress(otherwise, Place(node, n.name));
        }
        Materialize(Evaluate(child(1), scope, false), child(1));
        // With an else, the 0A jump is placed at the "else" keyword (n.extra). Without one, it is
        // a zero-width span after the then part. The jump is written in both cases, and with no
        // else it jumps over nothing.
        const Span elseKeyword =
            n.count > 2 ? Span(n.extra) : Span{child(1)->span.end, child(1)->span.end};
        Emit(0x0A, node, elseKeyword);
        m_out->AddAddress(end, Place(node, elseKeyword));
        m_project.SetAnchor(otherwise, *m_out, Size());
        if (n.count > 2) {
            Materialize(Evaluate(child(2), scope, false), child(2));
        }
        m_project.SetAnchor(end, *m_out, Size());
        return Value::Written(from);
    }

    // menu { o1: r1 ... }:  [19 02 o1 02]... [1C 07|0C columns] [11 12]
    // [09 count r1 ...] [0A default or end] r1: [r1] [0A end] ... end:
    Value Menu(const NodeRef& node, Scope& scope) {
        const Node& n = *node;
        const auto child = [&](std::uint32_t i) { return node.Child(i); };
        const std::uint32_t from = Size();
        // Children alternate option and result, so 6 children make 3 options.
        const std::uint32_t options = n.count / 2;
        std::vector<AnchorId> results;
        for (std::uint32_t i = 0; i < options; ++i) {
            results.push_back(NewAnchor({}, node.module, {}));
        }
        const AnchorId end = NewAnchor({}, node.module, {});
        for (std::uint32_t i = 0; i < options; ++i) {
            const NodeRef option = child(2 * i);
            // The first 19 02 is placed at the "menu" keyword, and each later one at the start of
            // its option.
            EmitCode({0x19, 0x02}, node,
                     i == 0 ? Span(n.name) : Span{option->span.begin, option->span.begin});
            Materialize(Evaluate(option, scope, false), option);
            Emit(0x02, node, {option->span.end, option->span.end});
        }
        // The menu's fixed codes go at a zero-width place where the last placed byte ends, or at
        // the start of the menu when nothing has been written yet.
        const Span glue{Size() == 0 ? n.span.begin : m_out->Places().back().end,
                        Size() == 0 ? n.span.begin : m_out->Places().back().end};
        const bool defaultColumns = n.number < 0;
        // Two options with default columns give 1C 07 02. Three with default columns give 1C 0C
        // 03. An explicit column count replaces the third byte.
        EmitCode({0x1C, static_cast<std::uint8_t>(options == 2 && defaultColumns ? 0x07 : 0x0C)},
                 node, glue);
        Emit(static_cast<std::uint8_t>(defaultColumns ? options
                                                      : static_cast<std::uint32_t>(n.number)),
             node, glue);
        // 09 and the option count are followed by one address per result, in order.
        EmitCode({0x11, 0x12, 0x09, static_cast<std::uint8_t>(options)}, node, glue);
        for (const AnchorId result : results) {
            m_out->AddAddress(result, Place(node, glue));
        }
        Emit(0x0A, node, glue);
        // n.number2 picks the result that the 0A jump falls to. When it is missing or out of range
        // (5 with 3 options, say), the jump goes to `end`.
        m_out->AddAddress(n.number2 >= 0 && static_cast<std::uint32_t>(n.number2) < options
                              ? results[static_cast<std::size_t>(n.number2)]
                              : end,
                          Place(node, glue));
        for (std::uint32_t i = 0; i < options; ++i) {
            const NodeRef result = child(2 * i + 1);
            // Each result's anchor is set just before its bytes, and every result ends with 0A to
            // `end`.
            m_project.SetAnchor(results[i], *m_out, Size());
            Materialize(Evaluate(result, scope, false), result);
            const Span after{result->span.end, result->span.end};
            Emit(0x0A, node, after);
            m_out->AddAddress(end, Place(node, after));
        }
        m_project.SetAnchor(end, *m_out, Size());
        return Value::Written(from);
    }

    // Reads through the project's readFile option. With no reader, or when the read fails, the
    // bytes are unknown and nothing is written.
    Value InsertBin(const NodeRef& node) {
        const Node& n = *node;
        const std::uint32_t from = Size();
        const std::string path(TextOf(node, n.name));
        const Module& module = ModuleOf(node);
        const auto& read = m_project.GetOptions().readFile;
        std::optional<std::string> data;
        if (read) {
            // The directory keeps its trailing slash: for module "text/a.ccs" and path "b.bin",
            // the first read is "text/b.bin".
            const std::size_t slash = module.path.find_last_of("/\\");
            const std::string dir =
                slash == std::string::npos ? std::string() : module.path.substr(0, slash + 1);
            // An empty path or one starting with '/' is read as given.
            data = path.empty() || path[0] == '/' ? read(path) : read(dir + path);
            // A relative path that is not found beside the module is tried once more as given.
            if (!data && !dir.empty()) {
                data = read(path);
            }
        }
        if (!data) {
            // A lone file may lack the data beside it, so the missing file is only a note there.
            if (m_project.GetOptions().lone) {
                Fault(Severity::Note, node, n.span,
                      "the file " + Quoted(path) +
                          " is not here: the bytes it inserts are known only with it");
            } else {
                Fault(Severity::Error, node, n.span, "the file " + Quoted(path) + " cannot be read",
                      "Unable to open file '" + path + "'.");
            }
            return Value::Written(from);
        }
        // A negative offset counts as 0. Without a length, up to 65536 bytes are taken.
        const std::size_t offset = static_cast<std::size_t>(std::max(0, n.number));
        const std::size_t wanted = n.number2 < 0 ? 65536 : static_cast<std::size_t>(n.number2);
        const std::size_t available = offset < data->size() ? data->size() - offset : 0;
        // Example: a 100-byte file, offset 40 and length 80 leave 60 available. 60 bytes are
        // written, and the shortfall faults.
        const std::size_t taken = std::min({wanted, available, std::size_t{65536}});
        // Only an explicit length can fall short. Without one, taking what the file has is the
        // rule.
        if (n.number2 >= 0 && taken != wanted) {
            Fault(Severity::Error, node, n.span,
                  "the file " + Quoted(path) + " holds fewer bytes than asked for",
                  "Unable to read " + std::to_string(wanted) + " bytes from file at offset " +
                      std::to_string(offset) + " , could only read " + std::to_string(taken) +
                      " bytes.");
        }
        for (std::size_t i = 0; i < taken; ++i) {
            Emit(static_cast<std::uint8_t>((*data)[offset + i]), node, n.span);
        }
        return Value::Written(from);
    }

    // ---- Names (IdentExpr::Evaluate)

    Value Ident(const NodeRef& node, Scope& scope, bool asBool) {
        const Node& n = *node;
        const std::string_view name = NameOf(node);
        const std::string_view qualifier = TextOf(node, n.module);
        // The name as the compiler's messages give it, made only for one.
        const auto full = [&] {
            return qualifier.empty() ? std::string(name)
                                     : std::string(qualifier) + "." + std::string(name);
        };
        Scope* lookup = &scope;
        if (!qualifier.empty()) {
            const auto module = m_project.FindModule(qualifier);
            // An unknown module in a lone file is expected, so its name is treated as known only
            // elsewhere.
            if (!module) {
                if (m_project.GetOptions().lone) {
                    return Unknown(node, full());
                }
                Fault(Severity::Error, node, n.module,
                      "the project has no file named " + Quoted(std::string(qualifier) + ".ccs"),
                      "reference to nonexistent module '" + std::string(qualifier) + "'");
                return Value::Null();
            }
            lookup = &m_project.GetModule(*module).root;
        }
        if (const Symbol* symbol = lookup->Lookup(name)) {
            switch (symbol->kind) {
                case Symbol::Kind::Constant:
                    if (n.hasParens) {
                        Fault(Severity::Error, node, n.span,
                              Quoted(full()) + " is a constant: it takes no parentheses",
                              "'" + full() + "' refers to a constant; cannot use parentheses");
                        return Value::Null();
                    }
                    // asBool passes through, so a constant holding a flag still loads with 07 in a
                    // condition.
                    return Constant(node, *symbol, scope, asBool);
                case Symbol::Kind::Command:
                    return Call(node, *symbol, scope, full);
                case Symbol::Kind::Argument: {
                    // The compiler reads an argument in its caller's scope,
                    // except that "flag x" given as one reads x where the
                    // argument is used (FlagExpr keeps no scope of its own).
                    Scope& where = symbol->node->kind == NodeKind::Flag
                                       ? scope
                                       : *const_cast<Scope*>(symbol->scope);
                    return Evaluate(symbol->node, where, asBool);
                }
                case Symbol::Kind::Ambiguous: {
                    const std::vector<std::string>& modules =
                        m_project.Ambiguity(symbol->ambiguity);
                    std::string choices;
                    for (std::size_t i = 0; i < modules.size(); ++i) {
                        if (i > 0) {
                            choices += i + 1 == modules.size() ? " or " : ", ";
                        }
                        choices += Quoted(modules[i] + "." + std::string(name));
                    }
                    // The compiler looks for the modules by their file names
                    // and finds none: its list stays empty.
                    Fault(Severity::Error, node, n.name,
                          "more than one import defines " + Quoted(name) + ": write " + choices,
                          "identifier '" + std::string(name) + "' is ambiguous; could be ");
                    return Value::Null();
                }
            }
        }
        // Labels are looked up only after symbols, so a constant or command of the same name hides
        // a label.
        if (const auto anchor = lookup->LookupAnchor(name)) {
            if (n.hasParens) {
                Fault(Severity::Error, node, n.span,
                      Quoted(full()) + " is a label: it takes no parentheses",
                      "'" + full() + "' refers to a label; cannot use parentheses");
                return Value::Null();
            }
            const std::uint32_t from = Size();
            // Writes an address to the anchor, which is filled in when the anchor is placed, even
            // if that happens later in the code.
            m_out->AddAddress(*anchor, Place(node, n.span));
            return Value::Written(from);
        }
        // A lone file leaves any name it cannot find to other files.
        if (m_project.GetOptions().lone) {
            return Unknown(node, full());
        }
        Fault(Severity::Error, node, n.span,
              Quoted(full()) +
                  " is not a label, command or constant of this project or the "
                  "standard library",
              "use of undefined identifier '" + full() + "'");
        // Its place is left unknown, as in a lone file, so that what reads
        // the bytes finds no second fault in an address of 0 the compiler never writes.
        if (!n.hasParens) {
            // Reserves address bytes with no anchor, so later readers see an unknown address
            // instead of one resolved to 0.
            const std::uint32_t from = Size();
            m_out->AddUnknownAddress(Place(node, n.span));
            return Value::Written(from);
        }
        // A name with parentheses writes nothing after the fault.
        return Value::Null();
    }

    // A name that a lone file or a paste cannot know: a label's address,
    // or a command's bytes, from a file that is not here.
    Value Unknown(const NodeRef& node, const std::string& full) {
        const Node& n = *node;
        const std::uint32_t from = Size();
        if (n.hasParens) {
            const CommandRow& decompiler = DecompilerAddressCommand();
            if (full == decompiler.name && n.count == 1) {
                // {e(label)}: the decompiler's own command, an address.
                Site site(*this, node, n.span);
                return Ident(node.Child(0), m_project.GetModule(node.module).root, false);
            }
            // A call of an unknown command writes nothing. Its bytes are left unknown.
            Fault(Severity::Note, node, n.span,
                  Quoted(full) +
                      " is no command of this text or the standard library: "
                      "its bytes are known only with the file that defines it");
            return Value::Written(from);
        }
        Fault(Severity::Note, node, n.span,
              Quoted(full) + " is defined elsewhere: its address is known only when compiled");
        // An unknown bare name is taken as a label elsewhere and gets an unknown address.
        m_out->AddUnknownAddress(Place(node, n.span));
        return Value::Written(from);
    }

    // The definition's node is on the busy list while its value is evaluated, so a = b and b = a
    // fault at the second step instead of recursing.
    Value Constant(const NodeRef& node, const Symbol& symbol, Scope& scope, bool asBool) {
        const Node* definition = &*symbol.node;
        if (m_busy.contains(definition)) {
            Fault(Severity::Error, node, node->span,
                  "the constant " + Quoted(NameOf(node)) + " is defined by itself",
                  "recursion detected in evaluation of constant '" +
                      std::string(NameOf(symbol.node)) + "'");
            return Value::Null();
        }
        m_busy.insert(definition);
        // The site makes the constant's bytes land at the name where it is used.
        Site site(*this, node, node->span);
        const NodeRef value = symbol.node.Child(0);
        // The compiler reads a constant's value where it is used, in the user's scope.
        const Value result = Evaluate(value, scope, asBool);
        m_busy.erase(definition);
        return result;
    }

    template <typename FullName>
    Value Call(const NodeRef& node, const Symbol& symbol, Scope& scope, const FullName& fullName) {
        const Node& n = *node;
        const Node* definition = &*symbol.node;
        const auto parameters = symbol.node.tree->ParametersOf(*definition);
        if (parameters.size() != n.count) {
            Fault(Severity::Error, node, n.span,
                  Quoted(fullName()) + " takes " + std::to_string(parameters.size()) +
                      (parameters.size() == 1 ? " argument" : " arguments") + ", not " +
                      std::to_string(n.count),
                  "incorrect number of parameters to command '" + fullName() + "'");
            return Value::Null();
        }
        if (m_busy.contains(definition)) {
            Fault(Severity::Error, node, n.span,
                  "the command " + Quoted(fullName()) + " calls itself while it is being expanded",
                  "recursion detected in evaluation of command '" +
                      std::string(NameOf(symbol.node)) + "'");
            return Value::Null();
        }
        // A call whose arguments are all written out as numbers or plain
        // strings makes the same bytes every time: they are made once.
        std::string key;
        // Memoization is tried only when MemoKey can build a key, that is, when every argument is
        // a number or a plain string.
        const bool memorable = MemoKey(node, definition, key);
        if (memorable) {
            if (const auto found = m_memo.find(key); found != m_memo.end()) {
                const std::uint32_t from = Size();
                const Span place = Place(node, n.span);
                // Same rule as in Invoke: a top-level call in the module being run to a command
                // that is not builtin marks its bytes as the project's own.
                const bool ownCall = m_calls == 0 && node.module == m_module &&
                                     !m_project.GetModule(symbol.node.module).builtin;
                const std::uint8_t own = m_ownSite || ownCall ? kOwnCommandMark : 0;
                for (std::size_t i = 0; i < found->second.bytes.size(); ++i) {
                    m_out->Add(found->second.bytes[i], found->second.marks[i] | own, place);
                }
                return Value::Written(from);
            }
        }
        // The flag is cleared so that only this call's effects are seen. Afterwards it is ORed
        // back, so an impure call also marks every call around it.
        const bool outerImpure = std::exchange(m_impure, false);
        const std::uint32_t from = Size();
        const std::size_t references = m_out->References().size();
        const Value result = Invoke(node, symbol, scope, definition, parameters);
        // Stored only when nothing impure happened, the bytes are exactly what the call wrote from
        // `from` on, and no new address was reserved, since an address refers to one place.
        if (memorable && !m_impure && result.kind == Value::Kind::Bytes && result.from == from &&
            m_out->References().size() == references) {
            Made made;
            made.bytes.assign(m_out->Bytes().begin() + from, m_out->Bytes().end());
            for (auto it = m_out->Marks().begin() + from; it != m_out->Marks().end(); ++it) {
                // The replay puts the mark back according to the calling site.
                made.marks.push_back(*it & ~kOwnCommandMark);  // the place of a call says it
            }
            m_memo.emplace(std::move(key), std::move(made));
        }
        m_impure = m_impure || outerImpure;
        return result;
    }

    // Binds each parameter to its argument node and the caller's scope. The body's scope has the
    // defining module's root as parent, so the body sees that module's names, not the caller's.
    // The body is then pre-typechecked and evaluated.
    Value Invoke(const NodeRef& node, const Symbol& symbol, Scope& scope, const Node* definition,
                 std::span<const Span> parameters) {
        const Node& n = *node;
        m_busy.insert(definition);
        // What a command of the project writes where it is called is marked
        // so: the codes the project's own assembly adds are written so.
        const bool own = m_calls == 0 && !m_project.GetModule(symbol.node.module).builtin &&
                         node.module == m_module;
        Site site(*this, node, n.span);
        const bool wasOwn = std::exchange(m_ownSite, m_ownSite || own);
        ++m_calls;
        Scope local(&m_project.GetModule(symbol.node.module).root);
        for (std::uint32_t i = 0; i < n.count; ++i) {
            local.Define(symbol.node.tree->TextOf(parameters[i]),
                         {Symbol::Kind::Argument, node.Child(i), &scope});
        }
        const NodeRef body = symbol.node.Child(0);
        // Labels in the body get new anchors at each expansion, in the local scope.
        PreTypecheck(body, local, false);
        const Value result = Evaluate(body, local, false);
        // The restores follow the body's evaluation, so ownership and call depth return to what
        // the caller had.
        m_ownSite = wasOwn;
        --m_calls;
        m_busy.erase(definition);
        return result;
    }

    // The key of a call by its command and its arguments, when every argument
    // is a number or a string with no "{...}" in it.
    bool MemoKey(const NodeRef& node, const Node* definition, std::string& key) const {
        const Node& n = *node;
        key.assign(reinterpret_cast<const char*>(&definition), sizeof definition);
        for (std::uint32_t i = 0; i < n.count; ++i) {
            const Node& argument = (*node.tree)[node.tree->children[n.first + i]];
            if (argument.kind == NodeKind::Number) {
                key += 'n';
                key.append(reinterpret_cast<const char*>(&argument.number), sizeof argument.number);
            } else if (argument.kind == NodeKind::String && !argument.escaped &&
                       node.tree->TextOf(argument.name).find('{') == std::string_view::npos) {
                const std::string_view text = node.tree->TextOf(argument.name);
                const std::size_t length = text.size();
                key += 's';
                key.append(reinterpret_cast<const char*>(&length), sizeof length);
                key += text;
            } else {
                return false;
            }
        }
        return true;
    }

    // ---- Strings (StringParser::Evaluate)

    struct Contents {
        std::string_view chars;
        std::vector<std::uint32_t> places;  // empty: the chars stand at `base` onwards
        std::vector<std::uint32_t> ends;
        std::uint32_t base = 0;
        std::string owned;
        // Unescaped contents map character i to base + i. Escaped ones use the places kept for
        // each character.
        std::uint32_t Place(std::size_t i) const {
            return places.empty() ? base + static_cast<std::uint32_t>(i) : places[i];
        }
        std::uint32_t End(std::size_t i) const {
            return places.empty() ? base + static_cast<std::uint32_t>(i) + 1 : ends[i];
        }
    };

    // Unescaped contents are a view of the tree's own text. Escaped ones are decoded by
    // ReadStringContents into `owned`, with a place and an end for each decoded character.
    Contents ContentsOf(const NodeRef& node) const {
        Contents contents;
        const Span span = node->name;
        if (!node->escaped) {  // the contents are the text
            contents.chars = node.tree->TextOf(span);
            contents.base = static_cast<std::uint32_t>(span.begin);
            return contents;
        }
        StringContents read = ReadStringContents(node.tree->text, span);
        contents.owned = std::move(read.chars);
        contents.chars = contents.owned;
        contents.places = std::move(read.places);
        contents.ends = std::move(read.ends);
        return contents;
    }

    // The span in the node's tree of characters [i, j) of the contents.
    static Span SpanOf(const Contents& c, std::size_t i, std::size_t j) {
        if (i >= c.chars.size()) {
            const std::uint32_t end = c.chars.empty() ? c.base : c.End(c.chars.size() - 1);
            return {end, end};
        }
        j = std::min(j, c.chars.size());
        return {c.Place(i), std::max(c.Place(i), j > i ? c.End(j - 1) : c.Place(i))};
    }

    // Walks the string once. Letters become their character plus 0x30. "[...]" holds hex pairs of
    // raw bytes, "{...}" an expression, '/' writes 10 05 and '|' writes 10 0F.
    Value String(const NodeRef& node, Scope& scope) {
        const Node& n = *node;
        if (n.faulted) {
            SayStringFaults(node);
        }
        const std::uint32_t from = Size();
        std::uint32_t expressions = 0;  // the "{...}" read so far
        const Contents c = ContentsOf(node);
        const std::string_view chars = c.chars;
        // Notes about brackets are given only for strings written directly in the module being
        // run, not for ones expanded from a constant or command.
        const bool atTop = !m_siteActive && node.module == m_module;
        bool inBracket = false;
        std::size_t bracketOpen = 0;
        std::uint32_t bracketBytes = 0;
        // Consecutive bad characters in a bracket are gathered so that one warning covers the run.
        std::size_t badBegin = std::string_view::npos;  // a run of characters no byte
        std::size_t badEnd = 0;
        bool badAteClose = false;
        const auto flushBad = [&] {
            if (badBegin == std::string_view::npos) {
                return;
            }
            std::string what = Quoted(chars.substr(badBegin, badEnd - badBegin));
            std::string plain = what +
                                " in a bracket is no pair of hex digits; the compiler "
                                "leaves it out";
            if (badAteClose) {
                plain += ", and with it the bracket's “]”: what follows is read as bytes too";
            }
            Fault(Severity::Warning, node, SpanOf(c, badBegin, badEnd), plain,
                  "invalid control code bytes ignored inside string");
            badBegin = std::string_view::npos;
            badAteClose = false;
        };
        const auto addBad = [&](std::size_t begin, std::size_t end, bool ateClose) {
            if (badBegin == std::string_view::npos) {
                badBegin = begin;
            }
            badEnd = end;
            badAteClose = badAteClose || ateClose;
        };
        std::size_t charEnd = 0;  // the end of the character the last letter byte was part of
        std::uint32_t charBegin = 0;
        // Plain letters, as most of a string is, go in one run where each
        // stands at its own character of the file.
        const bool inPlace =
            !n.escaped && node.tree->places.empty() && !m_siteActive && node.module == m_module;
        const std::uint8_t own = m_ownSite ? kOwnCommandMark : 0;
        std::size_t i = 0;
        // A NUL in the contents ends the string.
        while (i < chars.size() && chars[i] != '\0') {
            if (inPlace && !inBracket && IsPlainLetter(chars[i])) {
                std::size_t end = i + 1;
                while (end < chars.size() && IsPlainLetter(chars[end])) {
                    ++end;
                }
                // node.shift moves the tree's offset to the file's.
                m_out->AddLetters(chars.substr(i, end - i), c.base + node.shift + i, own);
                i = end;
                continue;
            }
            const char ch = chars[i];
            if (ch == '{') {
                flushBad();
                // The expression ends at the first '}' after the '{'.
                const std::size_t close = chars.find('}', i + 1);
                if (close == std::string_view::npos) {
                    Fault(Severity::Error, node, SpanOf(c, i, i + 1),
                          "this “{” has no “}” in its string: the rest of the string is lost",
                          "unterminated expression block inside string");
                    break;
                }
                // An unescaped string's "{...}" were parsed as its children, in order. Escaped
                // ones are parsed from the decoded text.
                const NodeRef expression =
                    n.escaped ? SubExpression(node, c, i + 1, close) : node.Child(expressions);
                ++expressions;
                // The expression's bytes are placed at the whole "{...}".
                Site site(*this, node, SpanOf(c, i, close + 1));
                Materialize(Evaluate(expression, scope, false), expression);
                i = close + 1;
                continue;
            }
            if (inBracket) {
                if (ch == ']') {
                    flushBad();
                    if (bracketBytes == 0 && atTop) {
                        Fault(Severity::Note, node, SpanOf(c, bracketOpen, i + 1),
                              "an empty bracket makes no bytes");
                    }
                    inBracket = false;
                    ++i;
                    continue;
                }
                // Whitespace in a bracket separates nothing and makes no byte.
                if (ch == ' ' || ch == '\t' || ch == '\n') {
                    ++i;
                    continue;
                }
                if (!IsHex(ch)) {
                    addBad(i, i + 1, false);
                    ++i;
                    continue;
                }
                if (i + 1 >= chars.size() || !IsHex(chars[i + 1])) {
                    // The compiler passes over the character after an odd digit too.
                    const bool ateClose = i + 1 < chars.size() && chars[i + 1] == ']';
                    addBad(i, std::min(i + 2, chars.size()), ateClose);
                    i += 2;
                    continue;
                }
                flushBad();
                // Two digits make one byte: "4F" gives 0x4F.
                Emit(
                    static_cast<std::uint8_t>(HexDigitValue(ch) * 16 + HexDigitValue(chars[i + 1])),
                    node, SpanOf(c, i, i + 2));
                ++bracketBytes;
                i += 2;
                continue;
            }
            if (ch == '/' || ch == '|') {
                EmitCode({0x10, static_cast<std::uint8_t>(ch == '/' ? 0x05 : 0x0F)}, node,
                         SpanOf(c, i, i + 1));
            } else if (ch == '[') {
                inBracket = true;
                bracketOpen = i;
                bracketBytes = 0;
            } else {
                if ((ch == ']' || ch == '}') && atTop) {
                    Fault(Severity::Note, node, SpanOf(c, i, i + 1),
                          std::string("a “") + ch +
                              "” outside brackets is printed as a letter; write it in "
                              "brackets if it is meant as a code");
                }
                // A character of several bytes: each byte is a letter of its
                // own, all placed at the whole character.
                Span place = SpanOf(c, i, i + 1);
                // A later byte of the same multi-byte character takes the whole character's span.
                if (place.begin < charEnd && place.begin >= charBegin) {
                    place = {charBegin, charEnd};
                } else if (static_cast<unsigned char>(ch) >= 0x80 && node.tree->places.empty()) {
                    const std::size_t length = CharacterLength(node.tree->text, place.begin);
                    place.end = place.begin + length;
                    charBegin = static_cast<std::uint32_t>(place.begin);
                    charEnd = place.end;
                }
                // The addition wraps in eight bits: 'A' (0x41) is written as 0x71.
                Emit(static_cast<std::uint8_t>(static_cast<unsigned char>(ch) + 0x30), node, place,
                     kLetterMark);
            }
            ++i;
        }
        flushBad();
        // i short of the end means a "{" without "}" stopped the walk and has faulted already, so
        // no second note is given.
        if (inBracket && atTop && i >= chars.size()) {
            Fault(Severity::Note, node, SpanOf(c, bracketOpen, bracketOpen + 1),
                  "this “[” is not closed: the compiler reads the rest of the string as bytes");
        }
        return Value::Written(from);
    }

    // The expression of "{...}" at characters [begin, end) of a string,
    // read once and kept: the compiler reads it at every evaluation.
    // What reading the "{...}" of a string found, said when the string is
    // first evaluated, as the compiler says it then.
    void SayStringFaults(const NodeRef& string) {
        // Each string node reports once per evaluator, and never in a builtin or unread module.
        Module& module = ModuleOf(string);
        if (module.builtin || module.readFailed || !m_saidFaults.insert(&*string).second) {
            return;
        }
        const auto& faults = string.tree->stringFaults;
        // stringFaults is searched by node id with lower_bound, so it has to be sorted by id.
        auto it = std::lower_bound(faults.begin(), faults.end(), string.id,
                                   [](const auto& entry, NodeId id) { return entry.first < id; });
        for (; it != faults.end() && it->first == string.id; ++it) {
            Diagnostic fault = it->second;
            fault.span = string.InFile(fault.span);
            module.diagnostics.Put(fault);
        }
    }

    // The expression of "{...}" at characters [begin, end) of a string whose
    // escapes changed its contents: read from those contents, once, and
    // placed back in the file through their places.
    NodeRef SubExpression(const NodeRef& string, const Contents& c, std::size_t begin,
                          std::size_t end) {
        // Keyed by string node and offset, so each "{...}" is parsed and its parse faults reported
        // once, however often it is evaluated.
        const auto key = std::make_pair(&*string, begin);
        auto found = m_subtrees.find(key);
        if (found == m_subtrees.end()) {
            auto sub = std::make_unique<SubTree>();
            sub->text.assign(c.chars.substr(begin, end - begin));
            sub->tree = ParseExpression(sub->text, sub->diagnostics);
            for (std::size_t i = begin; i < end; ++i) {
                // Each character of the sub-text maps back through the string's places, so the
                // subtree's spans point into the file.
                sub->tree.places.push_back(c.Place(i));
                sub->tree.placeEnds.push_back(c.End(i));
            }
            Module& module = ModuleOf(string);
            if (!module.builtin && !module.readFailed) {
                for (Diagnostic diagnostic : sub->diagnostics.All()) {
                    diagnostic.span = string.InFile(sub->tree.InFile(diagnostic.span));
                    module.diagnostics.Put(diagnostic);
                }
            }
            found = m_subtrees.emplace(key, std::move(sub)).first;
        }
        const Tree& tree = found->second->tree;
        // The subtree lives in m_subtrees for the evaluator's life, which the returned NodeRef
        // relies on.
        return {&tree, tree.statements.front(), string.module, string.shift};
    }

    struct SubTree {
        std::string text;  // the contents, where escapes changed them
        Tree tree;
        DiagnosticSink diagnostics;  // its places in the tree's text
    };

    struct PairHash {
        std::size_t operator()(const std::pair<const Node*, std::size_t>& key) const {
            // Multiplying the offset by a large odd constant spreads nearby offsets of one string
            // before they are mixed with the pointer's hash.
            return std::hash<const void*>()(key.first) ^ (key.second * 0x9E3779B97F4A7C15ull);
        }
    };

    Project& m_project;
    Code m_scratch[3];      // a ROM write's address, entry size and index, worked out
    ModuleId m_module = 0;  // the module being run
    Code* m_out = nullptr;  // where its bytes go
    // When set, every byte and fault is placed at m_site, the user's outermost construct.
    bool m_siteActive = false;
    Span m_site;
    bool m_ownSite = false;  // the outermost call is of a command the project defines
    int m_calls = 0;         // commands being expanded, one in another
    // Commands and constants being expanded: a few at a time, so a list.
    class Busy {
    public:
        // Linear search, since the list is as deep as the nesting of constants and commands.
        bool contains(const Node* node) const {
            return std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end();
        }
        void insert(const Node* node) { m_nodes.push_back(node); }
        void erase(const Node* node) {
            // Removes the most recent entry, the one the matching insert added.
            const auto found = std::find(m_nodes.rbegin(), m_nodes.rend(), node);
            if (found != m_nodes.rend()) {
                m_nodes.erase(std::next(found).base());
            }
        }

    private:
        std::vector<const Node*> m_nodes;
    } m_busy;
    // Calls that make the same bytes whatever the place: by MemoKey.
    struct Made {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint8_t> marks;
    };
    // Replayed bytes keep their marks, except kOwnCommandMark, which is given anew for each call.
    std::unordered_map<std::string, Made> m_memo;
    // Set by what a made call must not hide: anchors, patches, counters, faults.
    bool m_impure = false;
    // Written by PreTypecheck, read by Evaluate.
    std::unordered_map<const Node*, Value> m_counts;
    // Owns the parsed "{...}" of escaped strings, which the NodeRefs from SubExpression point
    // into.
    std::unordered_map<std::pair<const Node*, std::size_t>, std::unique_ptr<SubTree>, PairHash>
        m_subtrees;
    std::unordered_set<const Node*> m_saidFaults;  // strings whose "{...}" faults are said
};

// The implementation lives behind a pointer, so the header does not show its state.
Evaluator::Evaluator(Project& project) : m_impl(std::make_unique<Impl>(project)) {}

Evaluator::~Evaluator() = default;

void Evaluator::Declare(ModuleId module) {
    m_impl->Declare(module);
}

void Evaluator::Execute(ModuleId module) {
    m_impl->Execute(module);
}

}  // namespace hexmonger::ccscript
