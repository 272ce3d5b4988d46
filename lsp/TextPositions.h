#pragma once

// Places in a text as an editor names them: a line and a character within
// it, the character counted in UTF-16 code units (the protocol's default),
// UTF-8 bytes or whole characters, whichever the editor and the server
// agreed on. Lines end at "\n", "\r\n" or a lone "\r". Inside the server
// every place is a byte offset into the UTF-8 text.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/explain/Explain.h"

namespace hexmonger::lsp {

enum class Encoding : std::uint8_t { Utf16, Utf8, Utf32 };

struct Position {
    std::uint32_t line = 0;
    std::uint32_t character = 0;
    friend bool operator==(const Position&, const Position&) = default;
};

struct Range {
    Position start;
    Position end;
    friend bool operator==(const Range&, const Range&) = default;
};

/** Where each line of a text begins, for turning offsets into positions and back. */
class LineIndex {
public:
    explicit LineIndex(std::string_view text);

    /** The position of byte `offset` (clamped to the text); a place inside a character is its
     * start. */
    Position PositionOf(std::size_t offset, Encoding encoding) const;
    Range RangeOf(explain::Span span, Encoding encoding) const;
    /**
     * The byte offset of a position. A line past the last is the text's end;
     * a character past its line's end is that end (before the line break),
     * and one inside a character is that character's start.
     */
    std::size_t OffsetOf(Position position, Encoding encoding) const;

    std::size_t LineCount() const { return m_starts.size(); }
    /** The line's text, without its line break. */
    std::string_view Line(std::size_t line) const;

private:
    std::size_t LineEnd(std::size_t line) const;

    std::string_view m_text;
    std::vector<std::size_t> m_starts;
};

}  // namespace hexmonger::lsp
