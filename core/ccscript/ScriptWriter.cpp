#include "core/ccscript/ScriptWriter.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/ccscript/CommandTable.h"
#include "core/codetext/ByteText.h"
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

struct Pattern {
    const CommandRow* row = nullptr;
    std::vector<std::uint8_t> bytes;  // the slots' bytes are 0 here
    std::vector<bool> fixed;
    std::vector<Slot> slots;          // in the order of the command's parameters
};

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
            std::size_t index = parameters.size();
            for (std::size_t p = 0; p < parameters.size(); ++p) {
                if (parameters[p] == name) {
                    index = p;
                }
            }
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
    for (const std::optional<Slot>& slot : slots) {
        if (!slot) {
            return std::nullopt;
        }
        pattern.slots.push_back(*slot);
    }
    return pattern;
}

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

std::string Bracketed(std::span<const std::uint8_t> bytes) {
    std::string text = "[";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text += (i == 0 ? "" : " ") + HexByte(bytes[i]);
    }
    return text + "]";
}

void WriteText(std::string& out, std::string_view text, std::string* leftOut) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const std::optional<std::uint8_t> byte = explain::ByteOfLetter(c);
        if (!byte) {
            // No letter of the game's: no byte in the block, and none may
            // appear in the script's. A character of several UTF-8 bytes is
            // named whole.
            std::size_t length = 1;
            while (static_cast<unsigned char>(c) >= 0xC0 && i + length < text.size() &&
                   (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
                ++length;
            }
            const std::string_view character = text.substr(i, length);
            if (leftOut != nullptr && leftOut->find(character) == std::string::npos) {
                *leftOut += character;
            }
            i += length - 1;
            continue;
        }
        if (*byte == static_cast<std::uint8_t>(c + 0x30) && kSpecial.find(c) == std::string_view::npos) {
            out += c;
        } else {
            out += "[" + HexByte(*byte) + "]";
        }
    }
}

}  // namespace

std::string ToScriptString(std::string_view blockText, CodeStyle style, std::string* leftOut) {
    if (leftOut != nullptr) {
        leftOut->clear();
    }
    const Explanation explanation = explain::Explain(blockText);
    const std::vector<Piece>& pieces = explanation.pieces;
    std::string out = "\"";
    for (std::size_t p = 0; p < pieces.size();) {
        const Piece& piece = pieces[p];
        if (piece.kind == PieceKind::Text) {
            WriteText(out, blockText.substr(piece.span.begin, piece.span.end - piece.span.begin),
                      leftOut);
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
            for (std::size_t q = p; q < pieces.size() && pieces[q].kind != PieceKind::Text; ++q) {
                count += pieces[q].byteCount;
                const auto run = std::span(explanation.bytes).subspan(piece.firstByte, count);
                for (const Pattern& pattern : Patterns()) {
                    if (Matches(pattern, run)) {
                        best = &pattern;
                        bestEnd = q + 1;
                    }
                }
            }
            if (best != nullptr) {
                count = 0;
                for (std::size_t q = p; q < bestEnd; ++q) {
                    count += pieces[q].byteCount;
                }
                out += CallOf(*best, std::span(explanation.bytes).subspan(piece.firstByte, count));
                p = bestEnd;
                continue;
            }
        }
        out += Bracketed(explanation.BytesOf(piece));
        ++p;
    }
    return out + "\"";
}

}  // namespace hexmonger::ccscript
