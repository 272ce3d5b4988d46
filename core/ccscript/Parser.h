#pragma once

// The second phase: tokens into a syntax tree, by the compiler's recursive
// descent over its LL(2) grammar (src/parser.cpp and src/grammar.txt of
// ccscript_legacy), with its error messages and its way of going on after
// an error, so that the tree is the one the compiler would build.

#include <string_view>

#include "core/ccscript/Diagnostics.h"
#include "core/ccscript/Syntax.h"

namespace hexmonger::ccscript {

/** Reads a whole file. The tree's text is `text`; faults go to `sink`. */
Tree ParseFile(std::string_view text, DiagnosticSink& sink);

/**
 * Reads one expression from `text`, from `begin` on, as the compiler reads
 * the expression of "{...}" inside a string: what follows the first
 * expression is not read. The result's `statements` holds that one node.
 */
Tree ParseExpression(std::string_view text, DiagnosticSink& sink, std::size_t begin = 0);

}  // namespace hexmonger::ccscript
