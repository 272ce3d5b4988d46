#pragma once

// What every reading of a text into the explainer's pieces must hold, pasted
// text and CCScript alike: the pieces follow one another from the first byte
// to the last without gap or overlap, none is empty, and none begins inside a
// character (told apart here by decoding the UTF-8 afresh, by code point
// value); each piece's bytes, arguments and findings lie inside it; the words
// for every piece can be made; and the positions in characters and UTF-16
// units end where a count made here ends.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/explain/Describe.h"
#include "core/explain/Explain.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/Utf8Characters.h"

namespace hexmonger::fuzz {
namespace oracle {

using namespace hexmonger::explain;

inline bool Inside(Span inner, Span outer) {
    return inner.begin <= inner.end && outer.begin <= inner.begin && inner.end <= outer.end;
}

inline std::size_t CheckPieces(std::string_view text, const Explanation& explanation,
                               const Characters& characters) {
    std::size_t words = 0;
    std::size_t expectedBegin = 0;
    std::uint32_t bytes = 0;
    std::uint32_t arguments = 0;
    std::uint32_t findings = 0;
    for (const Piece& piece : explanation.pieces) {
        Check(piece.span.begin == expectedBegin, "each piece begins where the one before ends");
        Check(piece.span.end > piece.span.begin, "no piece is empty");
        Check(piece.span.end <= text.size(), "no piece runs past the text");
        Check(characters.starts[piece.span.begin], "no piece begins inside a character");
        Check(piece.firstByte == bytes && piece.firstArgument == arguments &&
                  piece.firstFinding == findings,
              "the pieces' bytes, arguments and findings follow one another");
        Check(piece.firstByte + piece.byteCount <= explanation.bytes.size() &&
                  piece.firstArgument + piece.argumentCount <= explanation.arguments.size() &&
                  piece.firstFinding + piece.findingCount <= explanation.findings.size(),
              "a piece's ranges lie within the explanation");
        Check((piece.kind == PieceKind::Code) == (piece.code != nullptr) ||
                  piece.kind == PieceKind::Command,
              "a piece has a code exactly when it is a code (a command may start with one)");
        for (const Argument& argument : explanation.ArgumentsOf(piece)) {
            Check(argument.layout != nullptr, "every argument has its layout");
            Check(Inside(argument.span, piece.span), "an argument lies in its piece");
            Check(argument.firstByte >= piece.firstByte &&
                      argument.firstByte + argument.byteCount <= piece.firstByte + piece.byteCount,
                  "an argument's bytes are its piece's");
        }
        for (const Finding& finding : explanation.FindingsOf(piece)) {
            Check(Inside(finding.span, piece.span), "a finding lies in its piece");
            Check(finding.kind != FindingKind::MissingArguments ||
                      (finding.count > 0 && finding.beyondEnd <= finding.count),
                  "a lack counts its bytes");
            Check(!FindingText(explanation, finding, text).empty(), "every finding has words");
        }
        // The words for the table, whole; their content is the unit tests' matter.
        words += PieceName(piece).size() + PieceBytes(explanation, piece).size() +
                 PieceMeaning(explanation, piece, text, std::string::npos).size() +
                 PieceProblems(explanation, piece, text).size() +
                 PieceNotes(explanation, piece, text).size();
        expectedBegin = piece.span.end;
        bytes += piece.byteCount;
        arguments += piece.argumentCount;
        findings += piece.findingCount;
    }
    Check(expectedBegin == text.size(), "the pieces cover the whole text");
    Check(bytes == explanation.bytes.size() && arguments == explanation.arguments.size() &&
              findings == explanation.findings.size(),
          "every byte, argument and finding belongs to a piece");
    return words;
}

inline void CheckPositions(std::string_view text, const Explanation& explanation,
                           const Characters& characters) {
    // Every piece's place, counted here over the characters found above.
    const PiecePositions positions(text, explanation);
    TextPosition counted;
    std::size_t at = 0;
    for (std::size_t index = 0; index <= explanation.pieces.size(); ++index) {
        const std::size_t begin =
            index < explanation.pieces.size() ? explanation.pieces[index].span.begin : text.size();
        while (at < begin) {
            std::size_t length = 1;
            while (!characters.starts[at + length]) {
                ++length;
            }
            at += length;
            ++counted.character;
            counted.utf16 += length == 4 ? 2 : 1;
        }
        Check(positions.Begin(index, text, explanation) == counted,
              "each piece is placed where a count from the text's start places it");
    }
    Check(counted.character == characters.count, "the last position counts every character");
    Check(counted.utf16 == characters.utf16, "the last position counts every unit");
}

}  // namespace oracle

/**
 * Checks `explanation` of `text` against every rule above; returns the length
 * of all the words the table would show for it, uncut.
 */
inline std::size_t CheckExplanation(std::string_view text,
                                    const explain::Explanation& explanation) {
    const Characters characters = CountCharacters(text);
    const std::size_t words = oracle::CheckPieces(text, explanation, characters);
    oracle::CheckPositions(text, explanation, characters);
    return words;
}

}  // namespace hexmonger::fuzz

