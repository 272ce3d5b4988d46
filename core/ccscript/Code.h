#pragma once

// What evaluation makes: runs of game bytes, as the compiler's ByteChunk
// holds them (src/bytechunk.h of ccscript_legacy), with what the front end
// needs beyond the bytes: where in the file each byte comes from, and which
// bytes are a label's address, known only when the whole project is placed
// in the ROM.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/explain/Explain.h"

namespace hexmonger::ccscript {

using AnchorId = std::uint32_t;

/** Marks of a byte, as in explain::PlacedBytes. */
inline constexpr std::uint8_t kLetterMark = explain::kPlacedLetter;    // written as a character
inline constexpr std::uint8_t kAddressMark = explain::kPlacedAddress;  // part of an address
inline constexpr std::uint8_t kOwnCommandMark =
    explain::kPlacedOwnCommand;  // by a project's command

/** Bytes [at, at + length) hold bytes [offset, offset + length) of the anchor's address. */
struct Reference {
    std::uint32_t at = 0;
    AnchorId anchor = 0;
    std::uint8_t offset = 0;
    std::uint8_t length = 4;
};

/** An anchor set at byte `at` of the code. */
struct AnchorAt {
    AnchorId anchor = 0;
    std::uint32_t at = 0;
};

class Code {
public:
    std::uint32_t Size() const { return static_cast<std::uint32_t>(m_bytes.size()); }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    const std::vector<std::uint8_t>& Marks() const { return m_marks; }
    const std::vector<explain::ShortSpan>& Places() const { return m_places; }
    const std::vector<Reference>& References() const { return m_references; }
    const std::vector<AnchorAt>& Anchors() const { return m_anchors; }

    /**
     * Adds a byte that stands for `place` in the file. Places only go
     * forwards: a place that begins before the end of the last one becomes
     * an empty place there, so that the bytes of one construct after its
     * first belong to it.
     */
    void Add(std::uint8_t byte, std::uint8_t marks, explain::Span place);
    /**
     * Adds letters of a string that stand in the file from `place` on, one
     * character each: each is its character + 0x30, marked a letter.
     */
    void AddLetters(std::string_view letters, std::size_t place, std::uint8_t marks = 0);
    /** Adds the four bytes of a label's address (all marked), the anchor's reference on them. */
    void AddAddress(AnchorId anchor, explain::Span place);
    /** Adds four address bytes for an address that nothing here can name. */
    void AddUnknownAddress(explain::Span place);
    void SetAnchor(AnchorId anchor) { m_anchors.push_back({anchor, Size()}); }
    /** Makes room for `bytes` bytes without asking for it again as they come. */
    void Reserve(std::size_t bytes) {
        m_bytes.reserve(bytes);
        m_marks.reserve(bytes);
        m_places.reserve(bytes);
    }

    /**
     * Keeps bytes [from, from + width) of those from `from` on, as the
     * compiler's Substring does for "byte", "short", "long" and "flag";
     * bytes past the end are zeros. References are cut to what is kept.
     */
    void Select(std::uint32_t from, std::uint32_t start, std::uint32_t width, explain::Span place);
    /** Removes the bytes from `size` on. */
    void Truncate(std::uint32_t size);
    /** Empties the code, keeping the room it has. */
    void Clear() {
        Truncate(0);
        m_lastEnd = 0;
    }

    /** The 32-bit number in bytes [at, at + 4), as the compiler's ReadLong; missing bytes are 0. */
    std::uint32_t ReadLong(std::uint32_t at) const;
    /** Whether any byte from `at` on is part of an address. */
    bool HasAddress(std::uint32_t at) const;

    /**
     * The bytes from `at` on as the compiler's --printCode prints them:
     * characters as text, other bytes in brackets as lower-case hex, and
     * "??" for each byte of an address known only when compiled.
     */
    std::string PrintText(std::uint32_t at = 0) const;

private:
    void Replace(std::uint32_t from, explain::Span place);  // the bytes from `from` placed anew

    std::vector<std::uint8_t> m_bytes;
    std::vector<std::uint8_t> m_marks;
    std::vector<explain::ShortSpan> m_places;
    std::vector<Reference> m_references;
    std::vector<AnchorAt> m_anchors;
    std::size_t m_lastEnd = 0;
};

}  // namespace hexmonger::ccscript
