/*
 * Turns a block of game text into one CCScript string whose compiled bytes are the block's. The
 * block is explained with explain::Explain, and its pieces are walked in order. Text pieces are
 * written letter by letter. Pieces holding tokens that are no bytes are written unit by unit.
 * Other code pieces are written as bracketed bytes or, in Commands style, as the standard-library
 * command whose byte pattern matches the longest run of whole pieces. Whatever cannot be written
 * is gathered in the ScriptString's left-out fields, which LeftOutMessage puts into words.
 */
#include "core/ccscript/ScriptWriter.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/ccscript/CommandTable.h"
#include "core/codetext/ByteText.h"
#include "core/codetext/Utf8.h"
#include "core/explain/Explain.h"
#include "core/explain/GameNames.h"

namespace hexmonger::ccscript {

namespace {

using explain::Explanation;
using explain::Piece;
using explain::PieceKind;

// Characters the compiler's string reader takes for something else.
constexpr std::string_view kSpecial = "\"\\/|[]{}";

// ---- Commands as byte patterns: fixed bytes and one slot a parameter.

struct Slot {
    std::size_t at = 0;     // where its bytes start in the pattern
    std::size_t width = 0;  // 1, 2 or 4
};

// `bytes` and `fixed` run in parallel and have the same length; a slot's bytes are not fixed, so
// Matches accepts any value there.
struct Pattern {
    const CommandRow* row = nullptr;
    std::vector<std::uint8_t> bytes;  // the slots' bytes are 0 here
    std::vector<bool> fixed;
    std::vector<Slot> slots;          // in the order of the command's parameters
};

// "a,b" gives "a" and "b", ",b" gives "" and "b", "a," gives only "a", and an empty list gives no
// parts.
std::vector<std::string_view> Split(std::string_view list) {
    std::vector<std::string_view> parts;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        parts.push_back(list.substr(0, comma));
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return parts;
}

// A row whose body is one string of byte codes, letters and "{byte p}",
// "{short p}" or "{long p}" with each parameter once; nullopt for any other.
std::optional<Pattern> PatternOf(const CommandRow& row) {
    std::string_view body = row.body;
    if (row.name == "e" || body.size() < 2 || body.front() != '"' || body.back() != '"') {
        return std::nullopt;
    }
    body = body.substr(1, body.size() - 2);
    const std::vector<std::string_view> parameters = Split(row.parameters);
    Pattern pattern;
    pattern.row = &row;
    std::vector<std::optional<Slot>> slots(parameters.size());
    bool inBracket = false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '{') {
            const std::size_t close = body.find('}', i);
            const std::string_view inside = body.substr(i + 1, close - i - 1);
            const std::size_t space = inside.find(' ');
            if (close == std::string_view::npos || space == std::string_view::npos) {
                return std::nullopt;
            }
            const std::string_view size = inside.substr(0, space);
            const std::string_view name = inside.substr(space + 1);
            const std::size_t width = size == "byte" ? 1 : size == "short" ? 2 : size == "long" ? 4 : 0;
            // On a name listed twice among the parameters, the last match wins; a name not listed
            // leaves index at parameters.size(), which rejects the row.
            std::size_t index = parameters.size();
            for (std::size_t p = 0; p < parameters.size(); ++p) {
                if (parameters[p] == name) {
                    index = p;
                }
            }
            // Rejects an unknown size word, a name that is no parameter, and a parameter used a
            // second time.
            if (width == 0 || index == parameters.size() || slots[index]) {
                return std::nullopt;
            }
            slots[index] = Slot{pattern.bytes.size(), width};
            pattern.bytes.insert(pattern.bytes.end(), width, 0);
            pattern.fixed.insert(pattern.fixed.end(), width, false);
            i = close;
        } else if (inBracket) {
            if (c == ']') {
                inBracket = false;
            } else if (c != ' ') {
                // Inside brackets each non-blank character must start a pair of hex digits; a lone
                // or non-hex digit rejects the row.
                if (i + 1 >= body.size() || HexDigitValue(c) < 0 || HexDigitValue(body[i + 1]) < 0) {
                    return std::nullopt;
                }
                pattern.bytes.push_back(
                    static_cast<std::uint8_t>(HexDigitValue(c) * 16 + HexDigitValue(body[++i])));
                pattern.fixed.push_back(true);
            }
        } else if (c == '[') {
            inBracket = true;
        } else if (kSpecial.find(c) != std::string_view::npos) {
            return std::nullopt;
        } else {
            pattern.bytes.push_back(static_cast<std::uint8_t>(c + 0x30));
            pattern.fixed.push_back(true);
        }
    }
    // A parameter that never appears in the body gives no pattern.
    for (const std::optional<Slot>& slot : slots) {
        if (!slot) {
            return std::nullopt;
        }
        pattern.slots.push_back(*slot);
    }
    return pattern;
}

// Built once on first use, in the command table's order; ToScriptString keeps the last pattern
// that matches, so this order decides ties.
const std::vector<Pattern>& Patterns() {
    static const std::vector<Pattern> patterns = [] {
        std::vector<Pattern> made;
        for (const CommandRow& row : CommandTable()) {
            if (std::optional<Pattern> pattern = PatternOf(row)) {
                made.push_back(std::move(*pattern));
            }
        }
        return made;
    }();
    return patterns;
}

bool Matches(const Pattern& pattern, std::span<const std::uint8_t> bytes) {
    if (bytes.size() != pattern.bytes.size()) {
        return false;
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (pattern.fixed[i] && bytes[i] != pattern.bytes[i]) {
            return false;
        }
    }
    return true;
}

// Slot bytes are read little-endian: a short slot holding 34 12 gives 0x1234, written "4660". Only
// long slots are written in hex ("0x..."), and a command with no slots is written "{name}" with no
// parentheses.
std::string CallOf(const Pattern& pattern, std::span<const std::uint8_t> bytes) {
    std::string call = "{" + std::string(pattern.row->name);
    for (std::size_t s = 0; s < pattern.slots.size(); ++s) {
        const Slot& slot = pattern.slots[s];
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < slot.width; ++i) {
            value |= static_cast<std::uint32_t>(bytes[slot.at + i]) << (8 * i);
        }
        call += s == 0 ? "(" : ", ";
        if (slot.width == 4) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%X", value);
            call += hex;
        } else {
            call += std::to_string(value);
        }
    }
    if (!pattern.slots.empty()) {
        call += ")";
    }
    return call + "}";
}

// "a", "a and b", "a, b and c".
std::string JoinedInWords(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == words.size() ? " and " : ", ") + words[i];
    }
    return text;
}

std::string Bracketed(std::span<const std::uint8_t> bytes) {
    std::string text = "[";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text += (i == 0 ? "" : " ") + HexByte(bytes[i]);
    }
    return text + "]";
}

// Each character is kept once; a multi-byte UTF-8 character is searched for and stored whole.
void NoteLetter(ScriptString& out, std::string_view character) {
    if (out.leftOutLetters.find(character) == std::string::npos) {
        out.leftOutLetters += character;
    }
}

void WriteText(ScriptString& out, std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const std::optional<std::uint8_t> byte = explain::ByteOfLetter(c);
        if (!byte) {
            // No letter of the game's: no byte in the block, and none may
            // appear in the script's. A character of several UTF-8 bytes is
            // named whole.
            const std::size_t length = CharacterLength(text, i);
            NoteLetter(out, text.substr(i, length));
            i += length;
            continue;
        }
        // A letter is written as itself only when the compiler would make this very byte from it
        // and it is not special; otherwise it is written as its code, so "[" becomes its bracketed
        // byte.
        if (*byte == static_cast<std::uint8_t>(c + 0x30) && kSpecial.find(c) == std::string_view::npos) {
            out.text += c;
        } else {
            out.text += "[" + HexByte(*byte) + "]";
        }
        ++i;
    }
}

constexpr bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Hex digits in pairs: "FF", "FFFF", "1F21". The compiler reads each pair
// of a token in brackets as a byte.
bool IsHexPairs(std::string_view token) {
    return !token.empty() && token.size() % 2 == 0 &&
           std::all_of(token.begin(), token.end(), [](char c) { return HexDigitValue(c) >= 0; });
}

// Whether `at` stands inside a bracket: the last bracket before it opens one.
bool InsideBracket(std::string_view text, std::size_t at) {
    const std::size_t last = at == 0 ? std::string_view::npos : text.find_last_of("[]", at - 1);
    return last != std::string_view::npos && text[last] == '[';
}

// Such pieces hold tokens that give no byte, so they cannot be matched to bytes and are written by
// WriteUnits instead.
bool HoldsNoByteToken(const Explanation& explanation, const Piece& piece) {
    const auto findings = explanation.FindingsOf(piece);
    return std::any_of(findings.begin(), findings.end(), [](const explain::Finding& finding) {
        return finding.kind == explain::FindingKind::BadToken ||
               finding.kind == explain::FindingKind::NothingChosen;
    });
}

// A piece that holds tokens which are no bytes, written unit by unit as the
// explainer reads it, in one bracket: its bytes, the letters it takes as
// bytes, and runs of hex digit pairs as they stand; other tokens are left out.
void WriteUnits(ScriptString& out, std::string_view text, explain::Span span) {
    // A piece may begin inside a bracket opened by an earlier piece, so the bracket state is taken
    // from the text before the span.
    bool inBracket = InsideBracket(text, span.begin);
    std::string units;
    const auto add = [&units](std::string_view unit) {
        units += (units.empty() ? "" : " ") + std::string(unit);
    };
    for (std::size_t i = span.begin; i < span.end;) {
        const char c = text[i];
        if (c == '[' || (c == ']' && inBracket)) {
            inBracket = c == '[';
            ++i;
        } else if (inBracket && IsBlank(c)) {
            ++i;
        } else if (inBracket) {
            std::size_t end = i;
            while (end < span.end && !IsBlank(text[end]) && text[end] != '[' && text[end] != ']') {
                ++end;
            }
            const std::string_view token = text.substr(i, end - i);
            // A single pair is rewritten through HexByte, while a longer run of pairs is carried
            // as typed. Example: "[10 3]" gives "[10]" and notes "3" as left out.
            if (token.size() == 2 && IsHexPairs(token)) {
                add(HexByte(static_cast<std::uint8_t>(HexDigitValue(token[0]) * 16 +
                                                      HexDigitValue(token[1]))));
            } else if (IsHexPairs(token)) {
                add(token);
            } else if (std::find(out.leftOutTokens.begin(), out.leftOutTokens.end(), token) ==
                       out.leftOutTokens.end()) {
                out.leftOutTokens.emplace_back(token);
            }
            i = end;
        } else if (const std::optional<std::uint8_t> byte = explain::ByteOfLetter(c)) {
            add(HexByte(*byte));  // a letter that a code takes as its argument
            ++i;
        } else {
            const std::size_t length = CharacterLength(text, i);
            NoteLetter(out, text.substr(i, length));
            i += length;
        }
    }
    if (!units.empty()) {
        out.text += "[" + units + "]";
    }
}

// "line breaks, tabs and " \" for the characters of `letters`.
std::string NamesOfLetters(const std::string& letters) {
    std::vector<std::string> names;
    std::string shown;
    const auto name = [&names](const char* kind) {
        if (std::find(names.begin(), names.end(), kind) == names.end()) {
            names.emplace_back(kind);
        }
    };
    for (std::size_t i = 0; i < letters.size();) {
        const char c = letters[i];
        const std::size_t length = CharacterLength(letters, i);
        if (c == '\n' || c == '\r') {
            name("line breaks");
        } else if (c == '\t') {
            name("tabs");
        } else if (static_cast<unsigned char>(c) < 0x20) {
            name("control characters");
        } else {
            shown += (shown.empty() ? "" : " ") + letters.substr(i, length);
        }
        i += length;
    }
    if (!shown.empty()) {
        names.insert(names.begin(), shown);
    }
    return JoinedInWords(names);
}

}  // namespace

// Pieces are handled in order: text, then pieces with tokens that are no bytes, then brackets that
// make nothing (skipped), then codes, written as a command or as bracketed bytes.
ScriptString ToScriptString(std::string_view blockText, CodeStyle style) {
    const Explanation explanation = explain::Explain(blockText);
    const std::vector<Piece>& pieces = explanation.pieces;
    ScriptString out;
    out.text = "\"";
    for (std::size_t p = 0; p < pieces.size();) {
        const Piece& piece = pieces[p];
        if (piece.kind == PieceKind::Text) {
            WriteText(out, blockText.substr(piece.span.begin, piece.span.end - piece.span.begin));
            ++p;
            continue;
        }
        if (HoldsNoByteToken(explanation, piece)) {
            WriteUnits(out, blockText, piece.span);
            ++p;
            continue;
        }
        if (piece.byteCount == 0) {
            ++p;  // a bracket the game reads nothing from
            continue;
        }
        if (style == CodeStyle::Commands) {
            // The longest run of whole pieces that one command makes.
            const Pattern* best = nullptr;
            std::size_t bestEnd = p;
            std::uint32_t count = 0;
            for (std::size_t q = p; q < pieces.size() && pieces[q].kind != PieceKind::Text &&
                                    !HoldsNoByteToken(explanation, pieces[q]);
                 ++q) {
                count += pieces[q].byteCount;
                const auto run = std::span(explanation.bytes).subspan(piece.firstByte, count);
                for (const Pattern& pattern : Patterns()) {
                    if (Matches(pattern, run)) {
                        best = &pattern;
                        bestEnd = q + 1;
                    }
                }
            }
            // `count` still holds the bytes of every piece scanned, so it is recounted up to
            // bestEnd to cut the matched run.
            if (best != nullptr) {
                count = 0;
                for (std::size_t q = p; q < bestEnd; ++q) {
                    count += pieces[q].byteCount;
                }
                out.text += CallOf(*best, std::span(explanation.bytes).subspan(piece.firstByte, count));
                p = bestEnd;
                continue;
            }
        }
        // Reached in Brackets style, and in Commands style when no run starting here makes exactly
        // one command.
        out.text += Bracketed(explanation.BytesOf(piece));
        ++p;
    }
    out.text += "\"";
    return out;
}

// Example: the token "b" and a line break give "Copied as CCScript, without the token "b" in
// brackets, which is no byte, and without line breaks: the game's font has no letter for them."
std::string LeftOutMessage(const ScriptString& script) {
    if (script.leftOutLetters.empty() && script.leftOutTokens.empty()) {
        return {};
    }
    std::string message = "Copied as CCScript, without ";
    if (!script.leftOutTokens.empty()) {
        std::vector<std::string> quoted;
        for (const std::string& token : script.leftOutTokens) {
            quoted.push_back("\"" + token + "\"");
        }
        const bool one = quoted.size() == 1;
        // The token clause ends the sentence when no letters were left out; otherwise it leads
        // into the letters' clause.
        message += std::string(one ? "the token " : "the tokens ") + JoinedInWords(quoted) +
                   " in brackets" +
                   (script.leftOutLetters.empty() ? (one ? ": it is no byte." : ": they are no bytes.")
                                                  : (one ? ", which is no byte, and without "
                                                         : ", which are no bytes, and without "));
    }
    if (!script.leftOutLetters.empty()) {
        message += NamesOfLetters(script.leftOutLetters) + ": the game's font has no letter for them.";
    }
    return message;
}

}  // namespace hexmonger::ccscript
