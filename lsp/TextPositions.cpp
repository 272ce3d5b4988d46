/*
 * Converts between byte offsets in UTF-8 text and editor positions: the constructor records where
 * each line starts, and PositionOf and OffsetOf find a line in that list, then walk its
 * characters, summing each one's width in the agreed encoding.
 */
#include "lsp/TextPositions.h"

#include <algorithm>

#include "core/codetext/Utf8.h"

namespace hexmonger::lsp {

namespace {

// A character of `length` UTF-8 bytes counts as its bytes in UTF-8, as Utf16Units gives in UTF-16,
// and as 1 in UTF-32.
std::size_t Units(std::size_t length, Encoding encoding) {
    switch (encoding) {
        case Encoding::Utf8:
            return length;
        case Encoding::Utf16:
            return Utf16Units(length);
        case Encoding::Utf32:
            break;
    }
    return 1;
}

}  // namespace

LineIndex::LineIndex(std::string_view text) : m_text(text) {
    m_starts.push_back(0);
    // A "\r" followed by "\n" starts no line but the "\n" does, so "a\r\nb\rc" gives starts 0, 3
    // and 5; a text ending in a break gets an empty last line.
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' ||
            (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
            m_starts.push_back(at + 1);
        }
    }
}

std::size_t LineIndex::LineEnd(std::size_t line) const {
    std::size_t end = line + 1 < m_starts.size() ? m_starts[line + 1] : m_text.size();
    if (end > m_starts[line] && line + 1 < m_starts.size()) {
        --end;  // the "\n" or lone "\r"
        if (end > m_starts[line] && m_text[end] == '\n' && m_text[end - 1] == '\r') {
            --end;
        }
    }
    return end;
}

std::string_view LineIndex::Line(std::size_t line) const {
    if (line >= m_starts.size()) {
        return {};
    }
    return m_text.substr(m_starts[line], LineEnd(line) - m_starts[line]);
}

Position LineIndex::PositionOf(std::size_t offset, Encoding encoding) const {
    offset = std::min(offset, m_text.size());
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
    const auto line = static_cast<std::size_t>(after - m_starts.begin()) - 1;
    // An offset inside a line break counts as the line's end.
    const std::size_t end = std::min(offset, LineEnd(line));
    std::size_t units = 0;
    for (std::size_t at = m_starts[line]; at < end;) {
        const std::size_t length = CharacterLength(m_text, at);
        if (at + length > end) {
            break;  // inside this character: its start
        }
        units += Units(length, encoding);
        at += length;
    }
    return {static_cast<std::uint32_t>(line), static_cast<std::uint32_t>(units)};
}

Range LineIndex::RangeOf(explain::Span span, Encoding encoding) const {
    return {PositionOf(span.begin, encoding), PositionOf(std::max(span.begin, span.end), encoding)};
}

std::size_t LineIndex::OffsetOf(Position position, Encoding encoding) const {
    if (position.line >= m_starts.size()) {
        return m_text.size();
    }
    const std::size_t end = LineEnd(position.line);
    std::size_t at = m_starts[position.line];
    std::size_t units = 0;
    while (at < end) {
        const std::size_t length = CharacterLength(m_text, at);
        const std::size_t next = units + Units(length, encoding);
        // Character 1 within a character two UTF-16 units wide gives that character's start, not
        // its middle.
        if (next > position.character) {
            break;
        }
        units = next;
        at += length;
    }
    return at;
}

}  // namespace hexmonger::lsp
