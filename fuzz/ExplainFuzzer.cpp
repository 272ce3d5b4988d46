// The explainer over arbitrary text.
//
// Input: the bytes are the pasted text, whatever they hold (brackets in any
// order, hex and non-hex tokens, NULs, broken UTF-8, any length).
//
// Beyond "no crash and no undefined behaviour": the pieces follow one another
// from the first byte to the last without gap or overlap, none is empty, and
// none begins inside a character (told apart here by decoding the UTF-8
// afresh, by code point value); each piece's bytes, arguments and findings lie
// inside it; the words for every piece can be made; and the positions in
// characters and UTF-16 units end where a count made here ends. The words for
// all pieces together grow at most linearly with the text: a few dozen
// characters for each byte of it, and a few kilobytes more for a code at its
// end whose list of addresses the text ends before.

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
namespace {

using namespace hexmonger::explain;

bool Inside(Span inner, Span outer) {
    return inner.begin <= inner.end && outer.begin <= inner.begin && inner.end <= outer.end;
}

// What the words for a text may take at most: linear in its length.
constexpr std::size_t kWordsPerByte = 64;
constexpr std::size_t kWordsAtTheEnd = 16384;

void CheckPieces(std::string_view text, const Explanation& explanation,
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
        Check((piece.kind == PieceKind::Code) == (piece.code != nullptr),
              "a piece has a code exactly when it is a code");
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
            Check(!FindingText(finding, text).empty(), "every finding has words");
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
    Check(words <= kWordsPerByte * text.size() + kWordsAtTheEnd,
          "the words grow at most linearly with the text");
    Check(bytes == explanation.bytes.size() && arguments == explanation.arguments.size() &&
              findings == explanation.findings.size(),
          "every byte, argument and finding belongs to a piece");
}

void CheckPositions(std::string_view text, const Explanation& explanation,
                    const Characters& characters) {
    const std::vector<TextPosition> boundaries = PieceBoundaries(text, explanation);
    Check(boundaries.size() == explanation.pieces.size() + 1, "one position per boundary");
    for (std::size_t i = 1; i < boundaries.size(); ++i) {
        Check(boundaries[i].character > boundaries[i - 1].character &&
                  boundaries[i].utf16 > boundaries[i - 1].utf16,
              "every piece holds at least one character");
    }
    Check(boundaries.back().character == characters.count,
          "the last position counts every character");
    Check(boundaries.back().utf16 == characters.utf16, "the last position counts every unit");
}

}  // namespace
}  // namespace hexmonger::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hexmonger::fuzz;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Explanation explanation = Explain(text);
    const Characters characters = CountCharacters(text);
    CheckPieces(text, explanation, characters);
    CheckPositions(text, explanation, characters);
    return 0;
}
