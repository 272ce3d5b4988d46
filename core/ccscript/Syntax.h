#pragma once

// The second phase's product: a CCScript file as a tree of statements and
// expressions, in the shapes of the compiler's syntax tree (src/ast.h of
// ccscript_legacy). Every node keeps where it stands in the text. The nodes
// of one file live in one list and name their children by index.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/ccscript/Diagnostics.h"
#include "core/explain/Explain.h"

namespace hexmonger::ccscript {

using NodeId = std::uint32_t;
inline constexpr NodeId kNoNode = 0xFFFFFFFF;

enum class NodeKind : std::uint8_t {
    // Statements
    Block,       // { statements }: children are the statements
    CommandDef,  // command name(parameters) body: children [body]; names: the parameters
    ConstDef,    // define name = value: children [value]
    RomWrite,    // ROM[base] = value, ROMTBL[base, size, index] = value: children [base, value]
                 // or [base, size, index, value]
    ExprStmt,    // an expression standing as a statement: children [expression]
    // Expressions
    BlockExpr,  // a block used as an expression: children [the Block]
    If,         // if condition then [else otherwise]: children [condition, then(, else)]
    Menu,       // menu [columns] { option: result ... }: children [option, result, ...]
    Label,      // name:
    And,        // children [a, b]
    Or,         // children [a, b]
    Not,        // children [a]
    Flag,       // flag expression: children [expression]
    Number,     // a number literal
    String,     // a string literal: children are the expressions of its "{...}", in order
    Ident,      // [module.]name[(arguments)]: children are the arguments
    Bounded,    // byte/short/long [index] expression: children [expression]
    InsertBin,  // insertbin [offset, size] "path"
    Count,      // count("id", offset, multiple)
    SetCount,   // setcount("id", value)
    Error,      // what the parser could not read; evaluates to nothing
};

struct Node {
    NodeKind kind = NodeKind::Error;
    bool hasParens = false;     // Ident: written with "(...)", even if empty
    bool noScope = false;       // Block: the body of a command, run in the command's own scope
    bool escaped = false;       // String: escapes changed its contents (its "{...}" are read
                                // when it is evaluated, as the compiler reads them all)
    bool faulted = false;       // String: reading its "{...}" found faults (Tree::stringFaults)
    std::int8_t width = 0;      // Bounded: 1, 2 or 4
    explain::ShortSpan span;    // the whole node in the text
    explain::ShortSpan name;    // Ident, Label, CommandDef, ConstDef: the name; String, InsertBin,
                                // Count, SetCount: the string's token; If, And, Or, Not, Flag,
                                // Menu: the keyword; Else's keyword in `extra`
    explain::ShortSpan module;  // Ident: the module before the ".", empty when none
    explain::ShortSpan extra;   // If: the "else"; RomWrite: the "ROM" or "ROMTBL"
    std::int32_t number = 0;    // Number: value; Bounded: index (-1 none); Menu: columns (-1 as
                                // many as options); InsertBin: offset; Count: offset; SetCount:
                                // value
    std::int32_t number2 = 0;   // Menu: the default option (-1 none); InsertBin: size (-1 all);
                                // Count: multiple
    std::uint32_t first = 0;    // children: Tree::children[first, first + count)
    std::uint32_t count = 0;
    std::uint32_t firstName = 0;  // CommandDef: parameters in Tree::names
    std::uint32_t nameCount = 0;
};

/** A file's syntax tree: its top-level statements and its imports. */
struct Tree {
    // The text the spans are in. For an expression read from inside a string
    // whose escapes changed it, that is the string's contents, and `places`
    // maps each of their characters to where it stands in the file.
    std::string_view text;
    std::vector<std::uint32_t> places;
    std::vector<std::uint32_t> placeEnds;

    std::vector<Node> nodes;
    std::vector<NodeId> children;
    std::vector<explain::Span> names;  // parameter names of command definitions
    std::vector<NodeId> statements;    // the file's top level, in order
    // Faults in the "{...}" of strings, said only when a string is evaluated,
    // as the compiler reads those expressions only then: by the string's node.
    std::vector<std::pair<NodeId, Diagnostic>> stringFaults;
    struct Import {
        explain::Span span;  // the import's name or string, as written
        bool isString = false;
    };
    std::vector<Import> imports;

    const Node& operator[](NodeId id) const { return nodes[id]; }
    std::string_view TextOf(explain::Span span) const {
        return text.substr(span.begin, span.end - span.begin);
    }
    /** A span of `text` as a span of the file. */
    explain::Span InFile(explain::Span span) const {
        if (places.empty()) {
            return span;
        }
        const auto at = [&](std::size_t i, bool end) -> std::size_t {
            if (i < places.size()) {
                return end && i > 0 ? placeEnds[i - 1] : places[i];
            }
            return placeEnds.empty() ? 0 : placeEnds.back();
        };
        return {at(span.begin, false), std::max(at(span.begin, false), at(span.end, true))};
    }
    std::span<const NodeId> ChildrenOf(const Node& node) const {
        return std::span(children).subspan(node.first, node.count);
    }
    std::span<const explain::Span> ParametersOf(const Node& node) const {
        return std::span(names).subspan(node.firstName, node.nameCount);
    }
};

}  // namespace hexmonger::ccscript
