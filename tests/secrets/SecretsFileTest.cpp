/*
 * Checks SecretsRecord's fixed-width byte layout and SecretsFile's slot reads and writes against
 * hand-built bytes from the shared fixtures. A record is 25 bytes, an 18-byte name, a 5-byte code
 * and a little-endian 16-bit count, at the start of each 128-byte slot, numbered from 1. Open,
 * Read and Write return nullopt on success and the system's error text otherwise. Each file test
 * works in a fresh temporary directory from TempDirTest, on the file File() names.
 */
#include "secrets/SecretsFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "SecretsFixtures.h"

namespace hexmonger {
namespace {

using namespace std::string_literals;
using testkit::Field;
using testkit::ReadBytes;
using testkit::RecordBytes;
using testkit::SlotBytes;
using testkit::SlotOf;
using testkit::WriteBytes;
using testkit::ZeroSlot;

// Copies the whole fixed-width field, padding included, so comparisons see each space or NUL
// exactly.
std::string NameOf(const SecretsRecord& record) {
    return std::string(record.Name.data(), record.Name.size());
}
std::string CodeOf(const SecretsRecord& record) {
    return std::string(record.Code.data(), record.Code.size());
}

// Assignment pads on the right with spaces and cuts at the field width. For example, "ZSnaI"
// becomes 5 letters and 13 spaces, the long name keeps its first 18 characters, and an empty code
// becomes 5 spaces.
TEST(SecretsRecordTest, AssignmentLeftAlignsPaddingWithSpacesOrCutting) {
    SecretsRecord record;
    record.AssignName("ZSnaI");
    record.AssignCode("8026");
    EXPECT_EQ(NameOf(record), "ZSnaI" + std::string(13, ' '));
    EXPECT_EQ(CodeOf(record), "8026 ");

    record.AssignName("A name far longer than eighteen");
    record.AssignCode(":)Wow!");
    EXPECT_EQ(NameOf(record), "A name far longer ");
    EXPECT_EQ(CodeOf(record), ":)Wow");

    record.AssignCode("");
    EXPECT_EQ(CodeOf(record), "     ");
}

TEST(SecretsRecordTest, BytesAreNameCodeAndCountLittleEndian) {
    SecretsRecord record;
    record.AssignName("w00tZy");
    record.AssignCode(":)Wow");
    record.Count = 0x1234;
    const SecretsRecord::Bytes bytes = record.ToBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
              RecordBytes("w00tZy" + std::string(12, ' '), ":)Wow", 0x1234));
    // Count takes bytes 23 and 24, after the 18-byte name and 5-byte code, with the low byte
    // first.
    EXPECT_EQ(bytes[23], 0x34);
    EXPECT_EQ(bytes[24], 0x12);
    EXPECT_EQ(SecretsRecord::FromBytes(bytes), record);

    // Any bytes are taken as they are, a Latin-1 letter and a negative count included.
    const std::string raw = RecordBytes("\xC4rger", "\xFF\t\0x"s, -2);
    SecretsRecord::Bytes stored{};
    std::copy(raw.begin(), raw.end(), stored.begin());
    const SecretsRecord read = SecretsRecord::FromBytes(stored);
    // Unlike assignment, FromBytes keeps NUL padding as NULs, and reads the stored 0xFFFE as -2.
    EXPECT_EQ(NameOf(read), Field("\xC4rger", 18, '\0'));
    EXPECT_EQ(CodeOf(read), "\xFF\t\0x\0"s);
    EXPECT_EQ(read.Count, -2);
}

struct MarkerCase {
    const char* name;
    std::string field;
    std::string_view marker;
    bool matches;
};

// Test output names the row rather than dumping its bytes.
void PrintTo(const MarkerCase& row, std::ostream* out) {
    *out << row.name;
}

class MatchesMarkerTest : public ::testing::TestWithParam<MarkerCase> {};

// The table shows that only spaces are trimmed, on both sides. NULs, tabs, a different case, extra
// or inner characters, and an all-space field never match a non-empty marker.
TEST_P(MatchesMarkerTest, TrimsOnlySpacesAndComparesExactly) {
    EXPECT_EQ(MatchesMarker(GetParam().field, GetParam().marker), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, MatchesMarkerTest,
    ::testing::Values(MarkerCase{"TrailingSpaces", "Qz   ", "Qz", true},
                      MarkerCase{"LeadingSpaces", "  Qz ", "Qz", true},
                      MarkerCase{"ExactWidth", ":)Wow", ":)Wow", true},
                      MarkerCase{"LeadingSpaceMarker", " 8026", "8026", true},
                      MarkerCase{"TrailingNuls", "Qz\0\0\0"s, "Qz", false},
                      MarkerCase{"LeadingTab", "\t8026", "8026", false},
                      MarkerCase{"TrailingTab", "Qz\t  ", "Qz", false},
                      MarkerCase{"OtherCase", "qz   ", "Qz", false},
                      MarkerCase{"Longer", "Qzz  ", "Qz", false},
                      MarkerCase{"InnerSpace", "Q z  ", "Qz", false},
                      MarkerCase{"AllSpaces", "     ", "Qz", false},
                      MarkerCase{"AllNuls", std::string(5, '\0'), "Qz", false}),
    [](const ::testing::TestParamInfo<MarkerCase>& info) { return info.param.name; });

class SecretsFileTest : public testkit::TempDirTest {};

TEST_F(SecretsFileTest, OpenCreatesAMissingFileEmpty) {
    SecretsFile file;
    // Open succeeds on a missing file by creating it, and writes no slot into it.
    ASSERT_EQ(file.Open(File()), std::nullopt);
    file.Close();
    EXPECT_TRUE(std::filesystem::is_regular_file(File()));
    EXPECT_EQ(std::filesystem::file_size(File()), 0u);
}

TEST_F(SecretsFileTest, ReadsBeyondTheEndGiveZeroBytes) {
    // Slot 1 whole, then only the first three bytes of slot 2.
    WriteBytes(File(), SlotBytes("Someone", "Qz   ", -300, 'x') + "AB\x01");
    SecretsFile file;
    ASSERT_EQ(file.Open(File()), std::nullopt);
    SecretsRecord record;

    ASSERT_EQ(file.Read(1, record), std::nullopt);
    EXPECT_EQ(NameOf(record), Field("Someone", 18, '\0'));
    EXPECT_EQ(CodeOf(record), "Qz   ");
    EXPECT_EQ(record.Count, -300);

    // The three present bytes are read as they are, and every byte past the end reads as zero, so
    // the count is 0.
    ASSERT_EQ(file.Read(2, record), std::nullopt);
    EXPECT_EQ(NameOf(record), Field("AB\x01", 18, '\0'));
    EXPECT_EQ(CodeOf(record), std::string(5, '\0'));
    EXPECT_EQ(record.Count, 0);

    // A slot wholly beyond the end still reads without error, as a record equal to a
    // default-constructed one.
    ASSERT_EQ(file.Read(7, record), std::nullopt);
    EXPECT_EQ(record, SecretsRecord{});
}

TEST_F(SecretsFileTest, WriteKeepsTheRestOfAnExistingSlot) {
    WriteBytes(File(), SlotBytes("old", "old", 1, 'a') + SlotBytes("two", "two", 2, 'b'));
    SecretsRecord record;
    record.AssignName("ZSnaI");
    record.AssignCode("8026");
    record.Count = 7;
    {
        SecretsFile file;
        ASSERT_EQ(file.Open(File()), std::nullopt);
        // Only the 25 record bytes are replaced. The slot's 103 trailing 'a' bytes, slot 2 and the
        // file length of 256 stay as they were.
        ASSERT_EQ(file.Write(1, record), std::nullopt);
    }
    const std::string bytes = ReadBytes(File());
    ASSERT_EQ(bytes.size(), 256u);
    EXPECT_EQ(SlotOf(bytes, 1),
              RecordBytes(Field("ZSnaI", 18, ' '), "8026 ", 7) + std::string(103, 'a'));
    EXPECT_EQ(SlotOf(bytes, 2), SlotBytes("two", "two", 2, 'b'));
}

TEST_F(SecretsFileTest, WriteBeyondTheEndGrowsTheFileToTheEndOfThatSlot) {
    WriteBytes(File(), SlotBytes("one", "one", 1, 'a'));
    SecretsRecord record;
    record.AssignCode("x");
    record.Count = -1;
    {
        SecretsFile file;
        ASSERT_EQ(file.Open(File()), std::nullopt);
        // Writing slot 4 of a one-slot file grows it to 4 × 128 bytes. Slots 2 and 3 and the tail
        // of slot 4 are filled with zeros.
        ASSERT_EQ(file.Write(4, record), std::nullopt);
    }
    const std::string bytes = ReadBytes(File());
    ASSERT_EQ(bytes.size(), 4 * 128u);
    EXPECT_EQ(SlotOf(bytes, 1), SlotBytes("one", "one", 1, 'a'));
    EXPECT_EQ(SlotOf(bytes, 2), ZeroSlot());
    EXPECT_EQ(SlotOf(bytes, 3), ZeroSlot());
    // The name was never assigned, so it stays 18 NULs, while the assigned code "x" is padded with
    // spaces.
    EXPECT_EQ(SlotOf(bytes, 4),
              RecordBytes(std::string(18, '\0'), "x    ", -1) + std::string(103, '\0'));
}

TEST_F(SecretsFileTest, WriteIntoAPartlyPresentSlotKeepsItsBytesAndCompletesIt) {
    // A hand-edited file ending 40 bytes into slot 1.
    const std::string before = RecordBytes("n", "c", 3) + std::string(15, 'z');
    WriteBytes(File(), before);
    SecretsRecord record;
    record.AssignName("new");
    {
        SecretsFile file;
        ASSERT_EQ(file.Open(File()), std::nullopt);
        ASSERT_EQ(file.Write(1, record), std::nullopt);
    }
    // The 15 bytes present after the record are kept, and 88 zero bytes complete the slot: 25 + 15
    // + 88 = 128.
    EXPECT_EQ(ReadBytes(File()), RecordBytes(Field("new", 18, ' '), std::string(5, '\0'), 0) +
                                     std::string(15, 'z') + std::string(88, '\0'));
}

TEST_F(SecretsFileTest, OpenFailsWithTheSystemsReason) {
    std::filesystem::create_directory(File());
    SecretsFile file;
    // The text is the system's description of the error, returned as is.
    EXPECT_EQ(file.Open(File()), "Is a directory");
}

TEST_F(SecretsFileTest, OpenRefusesASymbolicLinkInPlaceOfTheFile) {
    const std::string elsewhere = SlotBytes("elsewhere", "", 9);
    WriteBytes(Dir() / "Elsewhere.bin", elsewhere);
    std::filesystem::create_symlink(Dir() / "Elsewhere.bin", File());
    SecretsFile file;
    // The link is refused even though its target exists, and the target's bytes are left
    // unchanged.
    EXPECT_EQ(file.Open(File()), "Is a symbolic link");
    EXPECT_EQ(ReadBytes(Dir() / "Elsewhere.bin"), elsewhere);
    // A link to nowhere is refused the same way, and nothing is created.
    std::filesystem::remove(Dir() / "Elsewhere.bin");
    // A dangling link is refused too, and Open does not create the target through it.
    EXPECT_EQ(file.Open(File()), "Is a symbolic link");
    EXPECT_FALSE(std::filesystem::exists(Dir() / "Elsewhere.bin"));
}

TEST_F(SecretsFileTest, OpenFailsWhileAnotherHolderHasTheFileLocked) {
    WriteBytes(File(), SlotBytes("one", "one", 1));
    const int holder = ::open(File().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // An exclusive non-blocking flock on a separate descriptor stands in for another running copy.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    {
        SecretsFile file;
        // The inner scope ends the failed SecretsFile before the holder closes.
        EXPECT_EQ(file.Open(File()), "Resource temporarily unavailable");
    }
    ::close(holder);
    SecretsFile file;
    // Once the holder closes, Open succeeds, so the lock alone made it fail.
    EXPECT_EQ(file.Open(File()), std::nullopt);
}

}  // namespace
}  // namespace hexmonger
