#pragma once

// What the server answers about a place in a file, from one compiled
// analysis: hover, completion, definition, references and symbols, each
// as the protocol's JSON result. Every function takes the file and a byte
// offset; positions in the results are in the agreed encoding.

#include <cstddef>
#include <string_view>

#include "lsp/Transport.h"
#include "lsp/Workspace.h"

namespace hexmonger::lsp {

/** What the editor said it can take, as far as the answers depend on it. */
struct ClientOptions {
    Encoding encoding = Encoding::Utf16;
    bool markdown = false;             // hover in Markdown
    bool snippets = false;             // completion with placeholders
    bool hierarchicalSymbols = false;  // document symbols as a tree
};

/** On a name: what it stands for; on a code: what the game does with it; on a string: how the
 * window shows it. */
Json Hover(const Analysis::Found& at, std::size_t offset, const ClientOptions& client);

/**
 * Commands, labels, constants and keywords; in brackets the codes, and names
 * where an argument takes them. `trigger` is the character whose typing
 * asked (empty when the user asked): a space, "(" or "," asks only for
 * codes in brackets and for an argument's names.
 */
Json Completion(const Analysis::Found& at, std::size_t offset, const ClientOptions& client,
                std::string_view trigger = {});

/** Where the name at `offset` is defined; null where nothing here defines it. */
Json Definition(const Analysis::Found& at, std::size_t offset, const ClientOptions& client);

/** Every place the project writes the name at `offset`. */
Json References(const Analysis::Found& at, std::size_t offset, bool withDefinition,
                const ClientOptions& client);

/** The labels, commands and constants a file defines. */
Json DocumentSymbols(const Analysis::Found& at, const ClientOptions& client);

/** The labels, commands and constants of every project whose names hold `query` (any case). */
Json WorkspaceSymbols(const Analysis& analysis, std::string_view query,
                      const ClientOptions& client);

/** The most completion items or workspace symbols given in one answer. */
inline constexpr std::size_t kMostItems = 1000;

}  // namespace hexmonger::lsp
