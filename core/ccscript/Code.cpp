/*
 * Builds game bytes in three parallel vectors (byte, marks, source place), along with references
 * that say which bytes hold an anchor's address and anchors set at byte positions. Both lists stay
 * ordered by position, so TailFrom can binary-search their tails. m_lastEnd holds the furthest
 * place end so far: Add and AddLetters never place a byte before it. Truncate and Select cut the
 * tail, and PrintText renders the bytes as text.
 */
#include "core/ccscript/Code.h"

#include <algorithm>

#include "core/codetext/ByteText.h"

namespace hexmonger::ccscript {

using explain::Span;

void Code::Add(std::uint8_t byte, std::uint8_t marks, Span place) {
    // With m_lastEnd 10, the place {7, 12} becomes {10, 10} and m_lastEnd stays 10.
    if (place.begin < m_lastEnd) {
        place = {m_lastEnd, m_lastEnd};
    }
    m_lastEnd = std::max(m_lastEnd, place.end);
    m_bytes.push_back(byte);
    m_marks.push_back(marks);
    m_places.push_back(place);
}

void Code::AddLetters(std::string_view letters, std::size_t place, std::uint8_t marks) {
    if (place < m_lastEnd) {  // not where they stand: each as Add would place it
        for (std::size_t i = 0; i < letters.size(); ++i) {
            Add(static_cast<std::uint8_t>(static_cast<unsigned char>(letters[i]) + 0x30),
                marks | kLetterMark, {place + i, place + i + 1});
        }
        return;
    }
    // Letters "Hi" at 20 become 'H'+0x30 and 'i'+0x30 (wrapping modulo 256), with places {20, 21}
    // and {21, 22}; m_lastEnd becomes 22.
    const std::size_t size = m_bytes.size();
    m_bytes.resize(size + letters.size());
    m_marks.resize(size + letters.size(), static_cast<std::uint8_t>(marks | kLetterMark));
    m_places.resize(size + letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
        m_bytes[size + i] = static_cast<std::uint8_t>(static_cast<unsigned char>(letters[i]) + 0x30);
        m_places[size + i] = {place + i, place + i + 1};
    }
    m_lastEnd = place + letters.size();
}

void Code::AddAddress(AnchorId anchor, Span place) {
    // The reference is pushed at the current size, before its bytes, which keeps the list ordered.
    m_references.push_back({Size(), anchor, 0, 4});
    AddUnknownAddress(place);
}

void Code::AddUnknownAddress(Span place) {
    for (int i = 0; i < 4; ++i) {
        Add(0, kAddressMark, place);
    }
}

namespace {

// References and anchors are added as the code grows, so they stand in the
// order of their bytes: those from `at` on are a tail.
template <typename T>
typename std::vector<T>::iterator TailFrom(std::vector<T>& list, std::uint32_t at) {
    return std::lower_bound(list.begin(), list.end(), at,
                            [](const T& item, std::uint32_t position) { return item.at < position; });
}

}  // namespace

void Code::Truncate(std::uint32_t size) {
    if (size >= Size()) {
        return;
    }
    m_bytes.resize(size);
    m_marks.resize(size);
    m_places.resize(size);
    m_references.erase(TailFrom(m_references, size), m_references.end());
    // References that start in the last four bytes may now reach past the end: one at 8 with
    // length 4, cut to size 10, keeps length 2.
    for (auto it = TailFrom(m_references, size > 4 ? size - 4 : 0); it != m_references.end(); ++it) {
        it->length = static_cast<std::uint8_t>(std::min<std::uint32_t>(it->length, size - it->at));
    }
    m_anchors.erase(TailFrom(m_anchors, size + 1), m_anchors.end());
    // Places only go forwards: the last one reaches furthest.
    m_lastEnd = m_places.empty() ? 0 : m_places.back().end;
}

void Code::Select(std::uint32_t from, std::uint32_t start, std::uint32_t width, Span place) {
    if (start == 0 && Size() - from == width) {
        // All of it is selected, as "long" of a number or an address is: it
        // stays as it is, placed at `place`.
        Replace(from, place);
        return;
    }
    const std::uint32_t windowBegin = from + start;
    const std::uint32_t windowEnd = windowBegin + width;
    // The selected bytes are copied out because Truncate removes them; bytes past Size() stay
    // zero.
    std::uint8_t bytes[8] = {};
    std::uint8_t marks[8] = {};
    std::vector<std::uint8_t> wide;  // a width beyond 8 is never written, but is not refused
    std::vector<std::uint8_t> wideMarks;
    std::uint8_t* byteOut = bytes;
    std::uint8_t* markOut = marks;
    if (width > 8) {
        wide.assign(width, 0);
        wideMarks.assign(width, 0);
        byteOut = wide.data();
        markOut = wideMarks.data();
    }
    for (std::uint32_t i = 0; i < width; ++i) {
        if (windowBegin + i < Size()) {
            byteOut[i] = m_bytes[windowBegin + i];
            markOut[i] = m_marks[windowBegin + i];
        }
    }
    std::vector<Reference> kept;
    const auto referencesFrom = TailFrom(m_references, from);
    for (auto it = referencesFrom; it != m_references.end(); ++it) {
        const Reference& r = *it;
        // Each reference is cut to its overlap and moved to from: with address bytes 10..13, start
        // 1 and width 1, the window is [11, 12) and the kept reference is at 10, offset 1, length
        // 1.
        const std::uint32_t begin = std::max<std::uint32_t>(r.at, windowBegin);
        const std::uint32_t end = std::min<std::uint32_t>(r.at + r.length, windowEnd);
        if (begin < end) {
            kept.push_back({from + (begin - windowBegin), r.anchor,
                            static_cast<std::uint8_t>(r.offset + (begin - r.at)),
                            static_cast<std::uint8_t>(end - begin)});
        }
    }
    m_references.erase(referencesFrom, m_references.end());
    std::vector<AnchorAt> anchors;
    const auto anchorsFrom = TailFrom(m_anchors, from);
    for (auto it = anchorsFrom; it != m_anchors.end(); ++it) {
        // The test is inclusive, so an anchor at windowEnd is kept at the new end, from + width.
        if (it->at >= windowBegin && it->at <= windowEnd) {
            anchors.push_back({it->anchor, from + (it->at - windowBegin)});
        }
    }
    m_anchors.erase(anchorsFrom, m_anchors.end());
    Truncate(from);
    for (std::uint32_t i = 0; i < width; ++i) {
        // The first byte takes place, and Add gives the rest empty places where it ends.
        Add(byteOut[i], markOut[i], place);
    }
    m_references.insert(m_references.end(), kept.begin(), kept.end());
    m_anchors.insert(m_anchors.end(), anchors.begin(), anchors.end());
}

void Code::Replace(std::uint32_t from, Span place) {
    // The new place may not begin before the end of byte from - 1. Unlike Add, this can lower
    // m_lastEnd.
    const std::size_t before = from == 0 ? 0 : m_places[from - 1].end;
    if (place.begin < before) {
        place = {before, before};
    }
    for (std::uint32_t i = from; i < Size(); ++i) {
        m_places[i] = i == from ? place : Span{place.end, place.end};
    }
    if (from < Size()) {
        m_lastEnd = std::max(before, place.end);
    }
}

std::uint32_t Code::ReadLong(std::uint32_t at) const {
    std::uint32_t value = 0;
    for (std::uint32_t i = 0; i < 4 && at + i < Size(); ++i) {
        // Little-endian: bytes 78 56 34 12 read 0x12345678.
        value |= static_cast<std::uint32_t>(m_bytes[at + i]) << (8 * i);
    }
    return value;
}

bool Code::HasAddress(std::uint32_t at) const {
    for (std::uint32_t i = at; i < Size(); ++i) {
        if ((m_marks[i] & kAddressMark) != 0) {
            return true;
        }
    }
    return false;
}

// ByteChunk::ToString
std::string Code::PrintText(std::uint32_t at) const {
    std::string text;
    text.reserve((Size() - std::min(at, Size())) * 2);
    const auto isLetter = [this](std::uint32_t i) { return (m_marks[i] & kLetterMark) != 0; };
    for (std::uint32_t i = at; i < Size(); ++i) {
        if (isLetter(i)) {
            text += static_cast<char>(m_bytes[i] - 0x30);
            continue;
        }
        if (i == at || isLetter(i - 1)) {
            text += '[';
        }
        if ((m_marks[i] & kAddressMark) != 0) {
            text += "??";
        } else {
            text += HexDigit(m_bytes[i] >> 4, true);
            text += HexDigit(m_bytes[i], true);
        }
        text += (i + 1 == Size() || isLetter(i + 1)) ? ']' : ' ';
    }
    return text;
}

}  // namespace hexmonger::ccscript
