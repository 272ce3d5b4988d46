#pragma once

// file: URIs, as editors name documents, and the paths they stand for.

#include <optional>
#include <string>
#include <string_view>

namespace hexmonger::lsp {

/**
 * The path of a file: URI ("file:///home/a%20b/x.ccs" is "/home/a b/x.ccs";
 * "file:///C:/x.ccs" is "C:/x.ccs"); none for other schemes or a broken
 * escape.
 */
std::optional<std::string> PathOfUri(std::string_view uri);

/** The file: URI of an absolute path, every byte but the unreserved ones and "/" escaped. */
std::string UriOfPath(std::string_view path);

}  // namespace hexmonger::lsp
