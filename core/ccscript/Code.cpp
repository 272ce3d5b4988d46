#include "core/ccscript/Code.h"

#include <algorithm>

namespace hexmonger::ccscript {

using explain::Span;

void Code::Add(std::uint8_t byte, std::uint8_t marks, Span place) {
    if (place.begin < m_lastEnd) {
        place = {m_lastEnd, m_lastEnd};
    }
    m_lastEnd = std::max(m_lastEnd, place.end);
    m_bytes.push_back(byte);
    m_marks.push_back(marks);
    m_places.push_back(place);
}

void Code::AddAddress(AnchorId anchor, Span place) {
    m_references.push_back({Size(), anchor, 0, 4});
    AddUnknownAddress(place);
}

void Code::AddUnknownAddress(Span place) {
    for (int i = 0; i < 4; ++i) {
        Add(0, kAddressMark, place);
    }
}

void Code::Truncate(std::uint32_t size) {
    if (size >= Size()) {
        return;
    }
    m_bytes.resize(size);
    m_marks.resize(size);
    m_places.resize(size);
    std::erase_if(m_references, [size](const Reference& r) { return r.at >= size; });
    for (Reference& r : m_references) {
        r.length = static_cast<std::uint8_t>(std::min<std::uint32_t>(r.length, size - r.at));
    }
    std::erase_if(m_anchors, [size](const AnchorAt& a) { return a.at > size; });
    m_lastEnd = 0;
    for (const Span& place : m_places) {
        m_lastEnd = std::max(m_lastEnd, place.end);
    }
}

void Code::Select(std::uint32_t from, std::uint32_t start, std::uint32_t width, Span place) {
    const std::uint32_t windowBegin = from + start;
    const std::uint32_t windowEnd = windowBegin + width;
    std::vector<std::uint8_t> bytes(width, 0);
    std::vector<std::uint8_t> marks(width, 0);
    for (std::uint32_t i = 0; i < width; ++i) {
        if (windowBegin + i < Size()) {
            bytes[i] = m_bytes[windowBegin + i];
            marks[i] = m_marks[windowBegin + i];
        }
    }
    std::vector<Reference> kept;
    for (const Reference& r : m_references) {
        if (r.at < from) {
            continue;
        }
        const std::uint32_t begin = std::max<std::uint32_t>(r.at, windowBegin);
        const std::uint32_t end = std::min<std::uint32_t>(r.at + r.length, windowEnd);
        if (begin < end) {
            kept.push_back({from + (begin - windowBegin), r.anchor,
                            static_cast<std::uint8_t>(r.offset + (begin - r.at)),
                            static_cast<std::uint8_t>(end - begin)});
        }
    }
    std::vector<AnchorAt> anchors;
    for (const AnchorAt& a : m_anchors) {
        if (a.at >= from && a.at >= windowBegin && a.at <= windowEnd) {
            anchors.push_back({a.anchor, from + (a.at - windowBegin)});
        }
    }
    std::erase_if(m_anchors, [from](const AnchorAt& a) { return a.at >= from; });
    std::erase_if(m_references, [from](const Reference& r) { return r.at >= from; });
    Truncate(from);
    for (std::uint32_t i = 0; i < width; ++i) {
        Add(bytes[i], marks[i], place);
    }
    m_references.insert(m_references.end(), kept.begin(), kept.end());
    m_anchors.insert(m_anchors.end(), anchors.begin(), anchors.end());
}

std::uint32_t Code::ReadLong(std::uint32_t at) const {
    std::uint32_t value = 0;
    for (std::uint32_t i = 0; i < 4 && at + i < Size(); ++i) {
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
    static constexpr char kHex[] = "0123456789abcdef";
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
            text += kHex[m_bytes[i] >> 4];
            text += kHex[m_bytes[i] & 0xF];
        }
        text += (i + 1 == Size() || isLetter(i + 1)) ? ']' : ' ';
    }
    return text;
}

}  // namespace hexmonger::ccscript
