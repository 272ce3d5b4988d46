#pragma once

// Byte fixtures for "Secrets.ini" tests: a fresh temporary directory per test
// and helpers that build and read slots byte for byte, independent of the
// code under test.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "tests/support/TempFolder.h"

namespace hexmonger::testkit {

inline constexpr std::size_t kSlot = 128;
inline constexpr std::size_t kRecord = 25;

/** `text` written into a field of `width` bytes; the rest of the field is `fill`. */
inline std::string Field(std::string_view text, std::size_t width, char fill) {
    std::string field(text.substr(0, width));
    field.resize(width, fill);
    return field;
}

/** The 25 record bytes: Name and Code exactly as given (NUL-filled), Count little-endian. */
inline std::string RecordBytes(std::string_view name, std::string_view code, std::int16_t count) {
    const auto value = static_cast<std::uint16_t>(count);
    return Field(name, 18, '\0') + Field(code, 5, '\0') + static_cast<char>(value & 0xFF) +
           static_cast<char>(value >> 8);
}

/** A whole slot: the record, then bytes 25 to 127 all `rest`. */
inline std::string SlotBytes(std::string_view name, std::string_view code, std::int16_t count,
                             char rest = '\0') {
    return RecordBytes(name, code, count) + std::string(kSlot - kRecord, rest);
}

inline std::string ZeroSlot() {
    return std::string(kSlot, '\0');
}

/** Slot `slot` (from 1) of a file's bytes, as far as it is present. */
inline std::string SlotOf(const std::string& file, int slot) {
    const std::size_t start = (slot - 1) * kSlot;
    return start >= file.size() ? std::string() : file.substr(start, kSlot);
}

inline std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(out.good()) << "could not write the fixture " << path;
}

/** A fresh empty directory, removed with everything in it when the test ends. */
class TempDirTest : public ::testing::Test {
protected:
    const std::filesystem::path& Dir() const { return m_temp.Path(); }
    std::filesystem::path File() const { return Dir() / "Secrets.ini"; }

private:
    TempFolder m_temp{"secrets"};
};

}  // namespace hexmonger::testkit
