#pragma once

// Names and what they stand for, scope by scope, as the compiler's symbol
// tables keep them (src/symboltable.cpp of ccscript_legacy): a constant, a
// command, a command's argument, or a name that two imports both define;
// and, apart from them, labels. A scope looks in its parents for what it
// does not hold itself.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ccscript/Code.h"
#include "core/ccscript/Syntax.h"

namespace hexmonger::ccscript {

/** A node of some file's tree. */
struct NodeRef {
    const Tree* tree = nullptr;
    NodeId id = kNoNode;
    std::uint32_t module = 0;
    // Added to the tree's places: where in this file a tree that several
    // places share (the same "{...}" written many times) stands this time.
    std::uint32_t shift = 0;

    const Node& operator*() const { return (*tree)[id]; }
    const Node* operator->() const { return &(*tree)[id]; }
    NodeRef Child(std::uint32_t i) const {
        return {tree, tree->children[(*tree)[id].first + i], module, shift};
    }
    /** A span of the node's tree as a span of its file. */
    explain::Span InFile(explain::Span span) const {
        const explain::Span in = tree->InFile(span);
        return {in.begin + shift, in.end + shift};
    }
};

class Scope;

struct Symbol {
    enum class Kind : std::uint8_t { Constant, Command, Argument, Ambiguous };
    Kind kind = Kind::Constant;
    NodeRef node;                  // the definition, or an argument's expression
    const Scope* scope = nullptr;  // Argument: the scope its expression is read in
    std::uint32_t ambiguity = 0;   // Ambiguous: which of the project's ambiguous names
};

/**
 * A table of names: the first few in place (a command's arguments, a block's
 * labels), more in a list, and a map once there are many (a file's labels).
 */
template <typename T>
class NameTable {
public:
    const T* Find(std::string_view name) const {
        if (!m_map.empty()) {
            const auto found = m_map.find(name);
            return found == m_map.end() ? nullptr : &At(found->second).second;
        }
        for (std::size_t i = 0; i < m_count; ++i) {
            if (At(i).first == name) {
                return &At(i).second;
            }
        }
        return nullptr;
    }
    /** Sets `name`; true when it was already set. */
    bool Set(std::string_view name, T value) {
        if (const T* found = Find(name)) {
            *const_cast<T*>(found) = std::move(value);
            return true;
        }
        if (m_count < kInPlace) {
            m_inPlace[m_count] = {name, std::move(value)};
        } else {
            m_more.emplace_back(name, std::move(value));
        }
        ++m_count;
        if (!m_map.empty()) {
            m_map.emplace(name, m_count - 1);
        } else if (m_count > kListLimit) {
            m_map.reserve(m_count * 2);
            for (std::size_t i = 0; i < m_count; ++i) {
                m_map.emplace(At(i).first, i);
            }
        }
        return false;
    }
    std::size_t Size() const { return m_count; }
    const std::pair<std::string_view, T>& At(std::size_t i) const {
        return i < kInPlace ? m_inPlace[i] : m_more[i - kInPlace];
    }

private:
    static constexpr std::size_t kInPlace = 4;
    static constexpr std::size_t kListLimit = 12;
    std::array<std::pair<std::string_view, T>, kInPlace> m_inPlace{};
    std::vector<std::pair<std::string_view, T>> m_more;
    std::size_t m_count = 0;
    std::unordered_map<std::string_view, std::size_t> m_map;
};

class Scope {
public:
    explicit Scope(const Scope* parent = nullptr) : m_parent(parent) {}

    void SetParent(const Scope* parent) { m_parent = parent; }
    const Scope* Parent() const { return m_parent; }

    /** Defines `name` here; true when it was defined here already. */
    bool Define(std::string_view name, const Symbol& symbol) { return m_symbols.Set(name, symbol); }
    bool DefineAnchor(std::string_view name, AnchorId anchor) {
        return m_anchors.Set(name, anchor);
    }

    /** Here only. */
    const Symbol* Get(std::string_view name) const { return m_symbols.Find(name); }
    std::optional<AnchorId> GetAnchor(std::string_view name) const {
        const AnchorId* found = m_anchors.Find(name);
        return found == nullptr ? std::nullopt : std::optional<AnchorId>(*found);
    }

    /** Here, then in the parents. */
    const Symbol* Lookup(std::string_view name) const {
        for (const Scope* scope = this; scope != nullptr; scope = scope->m_parent) {
            if (const Symbol* found = scope->Get(name)) {
                return found;
            }
        }
        return nullptr;
    }
    std::optional<AnchorId> LookupAnchor(std::string_view name) const {
        for (const Scope* scope = this; scope != nullptr; scope = scope->m_parent) {
            if (const auto found = scope->GetAnchor(name)) {
                return found;
            }
        }
        return std::nullopt;
    }

    const NameTable<Symbol>& Symbols() const { return m_symbols; }
    const NameTable<AnchorId>& Anchors() const { return m_anchors; }

private:
    const Scope* m_parent;
    NameTable<Symbol> m_symbols;
    NameTable<AnchorId> m_anchors;
};

}  // namespace hexmonger::ccscript
