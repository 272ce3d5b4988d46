#pragma once

// The explainer: reads script text as a user pastes it (plain text outside
// brackets, hex byte texts inside them) the way the game reads the bytes, and
// cuts it into pieces, each a run of text or one control code with its
// arguments, and what is wrong with it.
//
// Positions are byte offsets into the UTF-8 input: every piece covers
// [span.begin, span.end), the pieces follow one another without gap or
// overlap from 0 to the input's size, and no piece boundary falls inside a
// character. PiecePositions turns the offsets into characters and UTF-16 units.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/explain/CodeTable.h"

namespace hexmonger::explain {

/** A run of the input: bytes [begin, end) of its UTF-8 text. */
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const Span&, const Span&) = default;
};

/**
 * A span in half the room, for what keeps one for every few characters or
 * bytes (syntax trees, placed bytes): no text read here nears 4 GB.
 */
struct ShortSpan {
    std::uint32_t begin = 0;
    std::uint32_t end = 0;
    ShortSpan() = default;
    ShortSpan(std::size_t first, std::size_t last)
        : begin(static_cast<std::uint32_t>(first)), end(static_cast<std::uint32_t>(last)) {}
    ShortSpan(Span span) : ShortSpan(span.begin, span.end) {}  // NOLINT: a span, narrowed
    operator Span() const { return {begin, end}; }             // NOLINT: a span, widened
};

enum class PieceKind : std::uint8_t {
    Text,          // plain text outside brackets, printed as it stands
    Code,          // a control code of the game, with its arguments
    UnknownCode,   // a code byte pair the game does not have
    Letters,       // bytes from 20 up written in brackets: letters the game prints
    BadToken,      // a token in brackets that is not two hex digits
    EmptyBracket,  // a bracket with nothing in it
    Script,   // CCScript that makes no bytes where it stands: quotes, comments, labels, definitions
    Command,  // a CCScript command that makes more than one code
    Patch,    // CCScript that writes its bytes elsewhere in the ROM: ROM[...] =, ROMTBL[...] =
    Address,  // the bytes of an address known only when compiled, standing where codes should
};

enum class FindingKind : std::uint8_t {
    // Problems
    BadToken,           // span: the token; not two hex digits
    NothingChosen,      // span: the token; FFFF or -01, a list's nothing-chosen form
    UnknownCode,        // span: the code's bytes
    MissingArguments,   // count: bytes lacking; span: the text the game reads as them; beyondEnd:
                        // how many the input does not hold
    UnclosedBracket,    // span: the "["
    EmptyBracket,       // span: the bracket
    StrayCloseBracket,  // span: the "]"
    // A run of one of these three within a piece is one finding: span from
    // the first to the last of them, count how many.
    UnendedText,  // span: the text argument; no end byte before the input ends
    EmptyChoice,  // span: the byte the game takes as the choice's first letter
    NullAddress,  // span: the address; address 0 is no text
    HighAddress,  // span: the address; its fourth byte is not 00, so it is no text address
    OutOfRange,   // span: the argument; a number past the game's table for it
    // CCScript as its compiler reads it; the words are Explanation::messages[message].
    ScriptError,    // the compiler stops at it
    ScriptWarning,  // the compiler warns, and drops or changes what was written
    // Notes
    ZeroFromWorkingMemory,   // span: the argument; 00 takes the working memory's number
    ZeroFromArgumentMemory,  // span: the argument; 00 takes the argument memory's number
    ChoiceWithoutText,       // span: the address; 0 is a choice the menu leaves out
    ScriptNote,              // CCScript the compiler accepts that is worth a look; words as above
    ProjectCode,             // span: a code the game lacks, written by the project's own command
    NotDialogue,             // span: text that other routines of the game read, not the text
                             // reader: its codes are not checked; words as above
    NoLetter,  // span: a character of plain text the game's font has no letter for (a double
               // quote, a backslash, a backquote, one beyond ASCII), which the game never
               // sees; line breaks and tabs only lay the text out. A run within a piece is one
               // finding, as with the bracket faults: span from the first to the last, count
};

/** True for the kinds that are faults; the others are notes on how the game reads a value. */
constexpr bool IsProblem(FindingKind kind) {
    return kind < FindingKind::ZeroFromWorkingMemory;
}

struct Finding {
    FindingKind kind = FindingKind::BadToken;
    Span span;
    std::uint32_t count = 0;      // MissingArguments: bytes lacking in all; a run: how many
    std::uint32_t beyondEnd = 0;  // MissingArguments: of them, bytes past the end of the input
    std::uint32_t message = 0;    // Script*, NotDialogue: Explanation::messages[message]
};

/** One argument of a code as the game reads it. */
struct Argument {
    const ArgLayout* layout = nullptr;
    Span span;                    // the characters it was read from
    std::uint32_t value = 0;      // little-endian value of its bytes
    std::uint32_t firstByte = 0;  // its bytes: Explanation::bytes[firstByte, firstByte + byteCount)
    std::uint32_t byteCount = 0;
    bool complete = true;   // false when bad tokens or the end of the input stand in for bytes
    bool badToken = false;  // a token that is not a byte stands in for one of its bytes
    bool address = false;   // its bytes are (part of) an address known only when compiled
};

struct Piece {
    PieceKind kind = PieceKind::Text;
    // False for what the game's text reader does not run: bytes written
    // elsewhere by a patch, and text that other routines of the game read.
    bool dialogue = true;
    Span span;
    const CodeRow* code = nullptr;  // Code only
    std::uint32_t firstByte = 0;    // the bytes the game reads for the piece (none for Text)
    std::uint32_t byteCount = 0;
    std::uint32_t firstArgument = 0;
    std::uint32_t argumentCount = 0;
    std::uint32_t firstFinding = 0;
    std::uint32_t findingCount = 0;
};

/** The pieces of a text with their bytes, arguments and findings, in input order. */
struct Explanation {
    std::vector<Piece> pieces;
    std::vector<std::uint8_t> bytes;
    std::vector<Argument> arguments;
    std::vector<Finding> findings;
    std::vector<std::string> messages;  // the words of findings that carry their own
    // Which bytes are (part of) an address known only when compiled: indices
    // into `bytes`, rising. They stand as 00 there.
    std::vector<std::uint32_t> addressBytes;

    std::span<const std::uint8_t> BytesOf(const Piece& piece) const {
        return std::span(bytes).subspan(piece.firstByte, piece.byteCount);
    }
    std::span<const std::uint8_t> BytesOf(const Argument& argument) const {
        return std::span(bytes).subspan(argument.firstByte, argument.byteCount);
    }
    std::span<const Argument> ArgumentsOf(const Piece& piece) const {
        return std::span(arguments).subspan(piece.firstArgument, piece.argumentCount);
    }
    std::span<const Finding> FindingsOf(const Piece& piece) const {
        return std::span(findings).subspan(piece.firstFinding, piece.findingCount);
    }
    bool HasProblem(const Piece& piece) const;
    bool IsAddressByte(std::uint32_t index) const;
};

/**
 * Explains any text, of any length and encoding: bytes that are not UTF-8
 * are taken one by one as characters. Never fails; what is wrong with the
 * text is in the findings.
 */
Explanation Explain(std::string_view text);

/**
 * Explain(text) into `out`, in place of what it held. The room its lists
 * already have is used again: for many texts one after another, this asks
 * the system for memory only when a text needs more than any before it.
 */
void ExplainInto(std::string_view text, Explanation& out);

/**
 * Hands each piece of the explained text to `take` as soon as it is read,
 * in order, in place of keeping it: the result's `pieces` stay empty. With
 * each piece comes the explanation so far, whose bytes, arguments and
 * findings up to the piece's own will not change again; `take` may change
 * the spans of the piece's own arguments. For a reader that makes pieces of
 * its own from these, so that the two lists are not held at once.
 */
using PieceTaker = std::function<void(const Piece& piece, Explanation& sofar)>;
Explanation Explain(std::string_view text, const PieceTaker& take);

/** Marks of a placed byte. */
inline constexpr std::uint8_t kPlacedLetter = 1;      // a letter of a string
inline constexpr std::uint8_t kPlacedAddress = 2;     // part of an address known only when compiled
inline constexpr std::uint8_t kPlacedOwnCommand = 4;  // written by a command the project defines

/**
 * Game bytes that a script makes, each with the span of the text that makes
 * it (spans only go forwards), and spans of the text that write bytes
 * elsewhere (rising).
 */
struct PlacedBytes {
    std::span<const std::uint8_t> bytes;
    std::span<const std::uint8_t> marks;
    std::span<const ShortSpan> places;
    std::span<const Span> elsewhere;
};

/**
 * Explains placed bytes as the game reads them, with every span in `text`:
 * the pieces cover the text from start to end, and text that makes no byte
 * where it stands is a piece of kind Script (Patch where it writes
 * elsewhere). A letter written as itself makes Text, as in pasted text.
 * Each piece goes to `take` as Explain(text, take) hands it.
 */
Explanation ExplainPlaced(std::string_view text, const PlacedBytes& placed, const PieceTaker& take);

/**
 * Every byte the explained text stands for, in order: the letters of its
 * plain text as the game's font has them, and the bytes of every other piece.
 * Characters the font lacks give none.
 */
std::vector<std::uint8_t> GameBytes(const Explanation& explanation, std::string_view text);

}  // namespace hexmonger::explain
