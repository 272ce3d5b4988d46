#pragma once

// CCScript read as its compiler reads it, for the rest of the program: the
// front end's phases (Lexer, Parser, Evaluate, Project, Dialogue) turn a
// file, or a whole project of files, into the bytes the compiler would
// place, each at what in the file makes it; the explainer then reads those
// bytes as the game does. The result is an explanation whose pieces cover
// the file from start to end: the game's text and codes where strings and
// commands stand, CCScript that makes no bytes where it stands (quotes,
// comments, labels, definitions), and patches that write elsewhere; what
// the compiler would say about the file is among the findings.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/ccscript/Dialogue.h"
#include "core/ccscript/Project.h"
#include "core/explain/Explain.h"

namespace hexmonger::ccscript {

/** How a text is to be read: as game text pasted from anywhere, or as CCScript. */
enum class TextForm {
    Pasted,
    Script,
};

/**
 * Guesses the form of `text`: CCScript when a line begins with a double
 * quote, a comment, a label, or a command of the standard library standing
 * outside quotes; pasted text otherwise.
 */
TextForm GuessForm(std::string_view text);

/**
 * The explanation of every file of a compiled project, in order: each file's
 * bytes read as the game reads them, its faults among the findings (words in
 * `messages`), and text that is not dialogue (Dialogue.h) marked so, its
 * codes not checked, with one note for each stretch.
 */
std::vector<explain::Explanation> ExplainFiles(const Project& project);

/** The explanation of module `id` alone, all of it taken as dialogue. */
explain::Explanation ExplainModule(const Project& project, ModuleId id);

/**
 * Where the explained text writes addresses in the game's codes that jump to
 * text, rising: what tells dialogue that it reaches a label.
 */
std::vector<explain::Span> TextJumps(const explain::Explanation& explanation);

/** Marks the pieces of `explanation` in `other` as not dialogue, as ExplainFiles does. */
void MarkOtherText(explain::Explanation& explanation, std::span<const OtherText> other);

/**
 * Reads a CCScript text alone, as a file of its own: names it does not
 * define are noted as known only with the files that define them. Never
 * fails; what is wrong with it is in the findings.
 */
explain::Explanation ReadScript(std::string_view text);

/** The name of the label a Script piece defines, or nothing. */
std::string_view LabelDefinedIn(const explain::Piece& piece, std::string_view text);

/**
 * The pieces of a script's explanation where the game may begin or go on
 * showing a text other than from the bytes before them, in rising order: a
 * label's, and an if's "}" or "else", where its jumps land.
 */
std::vector<std::uint32_t> EntryPieces(const explain::Explanation& explanation,
                                       std::string_view text);

/** Reads `text` in the given form: ReadScript or the explainer's own reading. */
explain::Explanation ExplainAs(TextForm form, std::string_view text);

}  // namespace hexmonger::ccscript
