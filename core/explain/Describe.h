#pragma once

// Words for an explanation: what each piece is, which bytes the game reads
// for it, what its arguments mean, and what is wrong with it. Kept apart from
// the reader so that explaining a long text costs no text until a piece is
// shown.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/explain/Explain.h"

namespace hexmonger::explain {

/** The piece's name: the code's name, "Text", "Letters", "Unknown code" ... */
std::string PieceName(const Piece& piece);

/**
 * The bytes the game reads for the piece, as byte texts ("1D 0E FF 50"); empty
 * for plain text. More than `limit` bytes are cut after the first `limit`,
 * with "… (N bytes)" giving how many there are.
 */
std::string PieceBytes(const Explanation& explanation, const Piece& piece,
                       std::size_t limit = std::string::npos);

/**
 * What the piece does: for text and letters what the game prints, for a code
 * each argument as "label: value meaning", separated by "; ". Long texts are
 * cut after `limit` characters with "…".
 */
std::string PieceMeaning(const Explanation& explanation, const Piece& piece, std::string_view text,
                         std::size_t limit = 200);

/**
 * The name the game's references give `value` as an argument of this kind,
 * as the meanings show it ("Goddess Ribbon" for item 50); empty for kinds
 * that name nothing and for numbers left unnamed. A status is named only
 * within its group (PieceMeaning).
 */
std::string ValueName(ArgKind kind, std::uint32_t value);

/** One finding of `explanation` as a sentence. `text` is the explained input. */
std::string FindingText(const Explanation& explanation, const Finding& finding,
                        std::string_view text);

/**
 * The piece's problems as sentences joined by a space; empty when it has none.
 * Past the first `limit` sentences, "…and N more." says how many are left out.
 */
std::string PieceProblems(const Explanation& explanation, const Piece& piece, std::string_view text,
                          std::size_t limit = std::string::npos);

/** The piece's notes (how the game reads a value) as sentences, cut as PieceProblems cuts. */
std::string PieceNotes(const Explanation& explanation, const Piece& piece, std::string_view text,
                       std::size_t limit = std::string::npos);

/** A place in the text counted in characters and in UTF-16 code units. */
struct TextPosition {
    std::size_t character = 0;
    std::size_t utf16 = 0;
    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

/**
 * Where the pieces of an explained text begin and end, in characters and
 * UTF-16 units. Only a few places are held (one every 64 pieces, and one
 * wherever 4 KB of text have passed since the last); the others are counted
 * on from the nearest before them, over less than 4 KB of text. A text of a
 * megabyte has some 350,000 pieces, and only a screenful are ever asked for.
 */
class PiecePositions {
public:
    PiecePositions() = default;
    /** Places the pieces of `explanation`, which explains `text`, in one pass over the text. */
    PiecePositions(std::string_view text, const Explanation& explanation);

    /**
     * Where piece `index` begins; with the pieces' count for `index`, where
     * the last one ends. `text` and `explanation` are the ones placed.
     */
    TextPosition Begin(std::size_t index, std::string_view text,
                       const Explanation& explanation) const;

private:
    static constexpr std::size_t kEveryPieces = 64;
    static constexpr std::size_t kEveryBytes = 4096;
    struct Mark {
        std::size_t piece = 0;
        std::size_t byte = 0;
        TextPosition position;
    };
    std::vector<Mark> m_marks;  // by piece, from piece 0
};

}  // namespace hexmonger::explain
