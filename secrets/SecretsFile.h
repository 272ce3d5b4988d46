#pragma once

// "Secrets.ini" is a random-access file of 128-byte slots, not a text file.
// Slot n (counted from 1) starts at byte (n - 1) * 128 and begins with one
// 25-byte record; the rest of the slot belongs to nobody. Text fields hold
// single-byte characters (Windows-1252), one byte per character, kept as read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace hexmonger {

/** One record: the first 25 bytes of a slot. */
struct SecretsRecord {
    static constexpr std::size_t kNameWidth = 18;
    static constexpr std::size_t kCodeWidth = 5;
    static constexpr std::size_t kSize = kNameWidth + kCodeWidth + 2;
    using Bytes = std::array<unsigned char, kSize>;

    std::array<char, kNameWidth> Name{};  // NUL characters until read or assigned
    std::array<char, kCodeWidth> Code{};
    std::int16_t Count = 0;

    /** Left-aligns text in Name: a shorter text is padded with spaces, a longer one cut to 18. */
    void AssignName(std::string_view text);
    /** Left-aligns text in Code: a shorter text is padded with spaces, a longer one cut to 5. */
    void AssignCode(std::string_view text);

    /** The 25 bytes as stored: Name, Code, then Count as 16-bit little-endian. */
    Bytes ToBytes() const;
    /** The record that 25 stored bytes hold; any bytes are accepted. */
    static SecretsRecord FromBytes(const Bytes& bytes);

    friend bool operator==(const SecretsRecord&, const SecretsRecord&) = default;
};

/**
 * Whether a fixed-width field holds a marker: true when the field, with its
 * leading and trailing spaces removed, equals the marker exactly (case
 * matters). Only spaces are removed; NULs and tabs remain and prevent a match.
 */
bool MatchesMarker(std::string_view field, std::string_view marker);

template <std::size_t N>
bool MatchesMarker(const std::array<char, N>& field, std::string_view marker) {
    return MatchesMarker(std::string_view(field.data(), N), marker);
}

/** The system's reason an operation on the file failed; empty when it succeeded. */
using FileError = std::optional<std::string>;

/** "Secrets.ini" while it is open; it is closed (and its lock let go) when this goes. */
class SecretsFile {
public:
    static constexpr std::int64_t kSlotSize = 128;

    SecretsFile() = default;
    ~SecretsFile();
    SecretsFile(const SecretsFile&) = delete;
    SecretsFile& operator=(const SecretsFile&) = delete;

    /**
     * Opens the file for reading and writing, creating it empty when it is
     * missing, and takes an exclusive lock on it. Fails (the file stays
     * closed) when it cannot be opened or created, when the name is a
     * directory or a symbolic link, or when another process holds the lock.
     * The reason is the system's ("Is a directory"), except for a symbolic
     * link in the file's place: "Is a symbolic link".
     */
    FileError Open(const std::filesystem::path& path);

    /**
     * Reads slot `slot` (1 or more) into `record`. Bytes beyond the end of the
     * file read as zero, so a short file never fails a read. On failure
     * `record` is left as it was.
     */
    FileError Read(int slot, SecretsRecord& record) const;

    /** Whether a write waits until its bytes are on the disk. */
    enum class Flush {
        ToDisk,  // waits: for what the user has unlocked
        Later,   // leaves it to the system: for the launch count, which nothing depends on
    };

    /**
     * Stores the record's 25 bytes at the start of slot `slot` (1 or more) and,
     * with Flush::ToDisk, flushes them to the disk. Bytes 25 to 127 of a slot
     * already in the file are left as they are; a slot beyond the end grows
     * the file with zero bytes to the end of that slot. All or nothing: on
     * failure the file's previous bytes and length are put back.
     */
    FileError Write(int slot, const SecretsRecord& record, Flush flush = Flush::ToDisk);

    /** Closes the file; harmless when it is not open. */
    void Close();

private:
    int m_fd = -1;
};

}  // namespace hexmonger
