/*
 * Checks Secrets on a Secrets.ini of 128-byte slots. Each start raises the counter in slot 5 by
 * 72, stopping at 32767, and writes that slot back. A trigger code in slot 1 shows one message and
 * then writes a marker record into slot 3, unless a marker is already there. Markers in slots 3
 * and 4 are reported as unlocks, and WriteAward writes slot 4 with this run's counter. A file that
 * cannot be opened or written gives one message and is left byte for byte as it was; the
 * write-fault tests run in a forked child under a file-size limit.
 */
#include "secrets/Secrets.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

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

// The slot-3 record a trigger writes: the name padded with spaces, the marker code, and the count
// slot 3 already held.
std::string HackerMusicRecord(std::int16_t count) {
    return RecordBytes(Field("ZSnaI", 18, ' '), "8026 ", count);
}
// The slot-4 record WriteAward writes, carrying the run's launch counter.
std::string ThankYouRecord(std::int16_t count) {
    return RecordBytes(Field("w00tZy", 18, ' '), ":)Wow", count);
}
// The exact startup message for a file that cannot be opened, with the system's reason in the
// middle.
std::string Unusable(std::string_view reason) {
    return "Secrets.ini could not be used: "s + std::string(reason) +
           ". Hexmonger runs on, but nothing is recorded this time.";
}

// One start: the messages it showed and what it revealed.
struct Start {
    // The messages in the order RunStartup passed them to the callback.
    std::vector<std::string> messages;
    SecretsUnlocks unlocks;
};

// onMessage runs inside the callback, while the message is on show and before RunStartup goes on,
// so a test can look at the file at that moment.
Start RunStart(Secrets& secrets, const std::function<void()>& onMessage = {}) {
    Start start;
    start.unlocks = secrets.RunStartup([&](const std::string& text) {
        start.messages.push_back(text);
        if (onMessage) {
            onMessage();
        }
    });
    return start;
}

class SecretsTest : public testkit::TempDirTest {
protected:
    // Makes a new Secrets on each call, so nothing but the file carries over from one start to the
    // next.
    Start RunStartHere(const std::function<void()>& onMessage = {}) {
        Secrets secrets(File());
        return RunStart(secrets, onMessage);
    }
};

TEST_F(SecretsTest, FirstStartCreatesTheFileWithOnlyTheLaunchCounter) {
    // The program names the file relative to the working directory.
    const auto previous = std::filesystem::current_path();
    // The working directory is restored straight after the start, so later tests run from the
    // usual place.
    std::filesystem::current_path(Dir());
    Secrets secrets(kSecretsFileName);
    const Start start = RunStart(secrets);
    std::filesystem::current_path(previous);

    EXPECT_TRUE(start.messages.empty());
    EXPECT_FALSE(start.unlocks.hackerMusic);
    EXPECT_FALSE(start.unlocks.thankYouMode);
    const std::string bytes = ReadBytes(File());
    // A fresh file gets five slots: slots 1 to 4 are zero, and slot 5 holds 0 + 72 with NUL name
    // and code.
    ASSERT_EQ(bytes.size(), 5 * 128u);
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(SlotOf(bytes, slot), ZeroSlot()) << "slot " << slot;
    }
    EXPECT_EQ(SlotOf(bytes, 5), SlotBytes("", "", 72));
}

TEST_F(SecretsTest, EveryStartRaisesTheLaunchCounterBy72AndWritesItsTextBack) {
    // Only slot 5 is present with content. It holds an odd name and code, count -100, and a tail
    // of 'r' bytes.
    WriteBytes(File(),
               std::string(4 * 128, '\0') + SlotBytes("Name kept\xE9", " odd\t", -100, 'r'));
    Secrets secrets(File());
    RunStart(secrets);
    // -100 + 72 = -28, then 44. The name, code and tail bytes, a Latin-1 byte and a tab included,
    // are written back as read.
    EXPECT_EQ(SlotOf(ReadBytes(File()), 5), SlotBytes("Name kept\xE9", " odd\t", -28, 'r'));
    RunStart(secrets);
    EXPECT_EQ(SlotOf(ReadBytes(File()), 5), SlotBytes("Name kept\xE9", " odd\t", 44, 'r'));
}

struct CountCase {
    const char* name;
    std::int16_t found;
    std::int16_t stored;
};

// Test output names the row rather than dumping its bytes.
void PrintTo(const CountCase& row, std::ostream* out) {
    *out << row.name;
}

class LaunchCountTest : public ::testing::TestWithParam<CountCase> {};

TEST_P(LaunchCountTest, RisesBy72AndStopsAt32767) {
    // The stored count is the found count plus 72, held at 32767. So 32695 rises exactly to 32767,
    // 32696 would reach 32768 and is held, and -32768 rises normally to -32696.
    EXPECT_EQ(RaisedLaunchCount(GetParam().found), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, LaunchCountTest,
    ::testing::Values(CountCase{"Zero", 0, 72}, CountCase{"LastFullStep", 32695, 32767},
                      CountCase{"FirstHeld", 32696, 32767}, CountCase{"AtTheLimit", 32767, 32767},
                      CountCase{"MinusOne", -1, 71}, CountCase{"Lowest", -32768, -32696}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST_F(SecretsTest, ACounterNearTheLimitIsStoredAs32767) {
    WriteBytes(File(), std::string(4 * 128, '\0') + SlotBytes("", "", 32700));
    RunStartHere();
    EXPECT_EQ(SlotOf(ReadBytes(File()), 5), SlotBytes("", "", 32767));
    RunStartHere();
    // A count already at the limit stays there.
    EXPECT_EQ(SlotOf(ReadBytes(File()), 5), SlotBytes("", "", 32767));
}

struct TriggerCase {
    const char* name;
    std::string code;  // bytes 18 to 22 of slot 1
    bool triggers;
};

void PrintTo(const TriggerCase& row, std::ostream* out) {
    *out << row.name;
}

class TriggerTest : public testkit::TempDirTest,
                    public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerTest, OnlyTheExactWordAmongSpacesTriggers) {
    // Slot 1 holds the code under test. Slot 3 holds count 31 and a 'k' tail, so the test can see
    // which slot-3 bytes a trigger keeps.
    WriteBytes(File(), SlotBytes("", GetParam().code, 0) + ZeroSlot() + SlotBytes("", "", 31, 'k'));
    Secrets secrets(File());
    const Start start = RunStart(secrets);

    const std::string slot3 = SlotOf(ReadBytes(File()), 3);
    if (GetParam().triggers) {
        // kTriggerMessage is the only message.
        EXPECT_EQ(start.messages, std::vector<std::string>{std::string(kTriggerMessage)});
        EXPECT_TRUE(start.unlocks.hackerMusic);
        // Count and the rest of the slot keep what slot 3 held.
        EXPECT_EQ(slot3, HackerMusicRecord(31) + std::string(103, 'k'));
    } else {
        EXPECT_TRUE(start.messages.empty());
        EXPECT_FALSE(start.unlocks.hackerMusic);
        // With no trigger, slot 3 is left exactly as it was.
        EXPECT_EQ(slot3, SlotBytes("", "", 31, 'k'));
    }
    EXPECT_FALSE(start.unlocks.thankYouMode);
}

INSTANTIATE_TEST_SUITE_P(Slot1Codes, TriggerTest,
                         ::testing::Values(TriggerCase{"TrailingSpaces", "Qz   ", true},
                                           TriggerCase{"LeadingSpaces", "   Qz", true},
                                           TriggerCase{"TrailingNuls", "Qz\0\0\0"s, false},
                                           TriggerCase{"Tab", "\tQz  ", false},
                                           TriggerCase{"LowerCase", "qz   ", false},
                                           TriggerCase{"UpperCase", "QZ   ", false}),
                         [](const ::testing::TestParamInfo<TriggerCase>& info) {
                             return info.param.name;
                         });

TEST_F(SecretsTest, TriggerShowsTheMessageBeforeWritingAndOnlyOnce) {
    // Slot 3's code differs from the marker by one character, so it does not count as the marker
    // and the trigger applies.
    WriteBytes(File(), SlotBytes("I typed this", "Qz   ", 0) + ZeroSlot() +
                           SlotBytes("junk", "8O26 ", -5, 'j'));
    std::string slot3WhileShown;
    const Start first = RunStartHere([&] { slot3WhileShown = SlotOf(ReadBytes(File()), 3); });

    EXPECT_EQ(first.messages, std::vector<std::string>{
                                  "Heh, heh. Very creative. Changing the INI file. But honestly, "
                                  "do you really think I would make it that easy? Look, I'll give "
                                  "you a tiny little secret as a reward for your 'hard' work. "
                                  "Okay?"});
    // While the message is shown, slot 3 still holds its old bytes, so the message comes before
    // the write.
    EXPECT_EQ(slot3WhileShown, SlotBytes("junk", "8O26 ", -5, 'j'));
    EXPECT_TRUE(first.unlocks.hackerMusic);
    const std::string afterFirst = ReadBytes(File());
    EXPECT_EQ(SlotOf(afterFirst, 3), HackerMusicRecord(-5) + std::string(103, 'j'));
    // Slot 1 is left alone, trigger included.
    EXPECT_EQ(SlotOf(afterFirst, 1), SlotBytes("I typed this", "Qz   ", 0));

    // The trigger is still there, but the marker now is too.
    const Start second = RunStartHere();
    EXPECT_TRUE(second.messages.empty());
    EXPECT_TRUE(second.unlocks.hackerMusic);
    // A marker is now present, so the second start shows nothing, still reports the unlock and
    // leaves slot 3 unchanged.
    EXPECT_EQ(SlotOf(ReadBytes(File()), 3), SlotOf(afterFirst, 3));
}

TEST_F(SecretsTest, TriggerWithTheMarkerAlreadyPresentWritesNothingToSlot3) {
    // The code matches the marker once spaces are trimmed, so it counts as present whatever the
    // name and count.
    const std::string slot3 = SlotBytes("not the usual name", " 8026", 12345, 'q');
    WriteBytes(File(), SlotBytes("", "Qz   ", 0) + ZeroSlot() + slot3);
    const Start start = RunStartHere();
    EXPECT_TRUE(start.messages.empty());
    EXPECT_TRUE(start.unlocks.hackerMusic);
    EXPECT_EQ(SlotOf(ReadBytes(File()), 3), slot3);
}

struct UnlockCase {
    const char* name;
    std::string slot3Code;
    std::string slot4Code;
    bool hackerMusic;
    bool thankYouMode;
};

void PrintTo(const UnlockCase& row, std::ostream* out) {
    *out << row.name;
}

class UnlockTest : public testkit::TempDirTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, MarkersRevealTheirExtras) {
    const std::string before = ZeroSlot() + ZeroSlot() + SlotBytes("", GetParam().slot3Code, 0) +
                               SlotBytes("", GetParam().slot4Code, 0);
    WriteBytes(File(), before);
    Secrets secrets(File());
    const Start start = RunStart(secrets);
    EXPECT_TRUE(start.messages.empty());
    EXPECT_EQ(start.unlocks.hackerMusic, GetParam().hackerMusic);
    EXPECT_EQ(start.unlocks.thankYouMode, GetParam().thankYouMode);
    // Only slot 5 may change; slots 1 to 4 must read back exactly as written.
    EXPECT_EQ(ReadBytes(File()).substr(0, before.size()), before);  // only slot 5 is written
}

INSTANTIATE_TEST_SUITE_P(
    Markers, UnlockTest,
    ::testing::Values(UnlockCase{"Neither", "", "", false, false},
                      UnlockCase{"HackerMusic", "8026 ", "", true, false},
                      UnlockCase{"ThankYouMode", "", ":)Wow", false, true},
                      UnlockCase{"Both", " 8026", ":)Wow", true, true},
                      UnlockCase{"TabBeforeMarker", "\t8026", ":)wow", false, false},
                      UnlockCase{"MarkersSwapped", ":)Wow", "8026 ", false, false}),
    [](const ::testing::TestParamInfo<UnlockCase>& info) { return info.param.name; });

TEST_F(SecretsTest, AwardCarriesThisRunsLaunchCounterIntoSlot4) {
    // Slot 4 holds an old record with a 't' tail. Slot 5's count of 100 becomes 172 at this start.
    WriteBytes(File(), std::string(3 * 128, '\0') + SlotBytes("old", "old", 555, 't') +
                           SlotBytes("", "", 100));
    Secrets secrets(File());
    const Start start = RunStart(secrets);
    // A marker written later in this run is not reported until the next start.
    EXPECT_FALSE(start.unlocks.thankYouMode);

    EXPECT_EQ(secrets.WriteAward(), std::nullopt);
    // Only the record bytes of slot 4 change: the name, the code and the count 172 the start just
    // stored. The 't' tail is kept.
    EXPECT_EQ(SlotOf(ReadBytes(File()), 4), ThankYouRecord(172) + std::string(103, 't'));
    EXPECT_EQ(SlotOf(ReadBytes(File()), 5), SlotBytes("", "", 172));
    // The working record keeps this run's counter, which is what the award carries.
    EXPECT_EQ(secrets.WorkingRecord().Count, 172);

    // Every later award in the run writes the same.
    EXPECT_EQ(secrets.WriteAward(), std::nullopt);
    EXPECT_EQ(SlotOf(ReadBytes(File()), 4), ThankYouRecord(172) + std::string(103, 't'));

    const Start next = RunStart(secrets);
    EXPECT_TRUE(next.unlocks.thankYouMode);
}

TEST_F(SecretsTest, AwardOnAFreshFileGrowsItToFourSlots) {
    Secrets secrets(File());
    // With no start first, the count is 0, and the file grows only to the end of slot 4; slot 5 is
    // not written.
    EXPECT_EQ(secrets.WriteAward(), std::nullopt);
    const std::string bytes = ReadBytes(File());
    ASSERT_EQ(bytes.size(), 4 * 128u);
    EXPECT_EQ(SlotOf(bytes, 4), ThankYouRecord(0) + std::string(103, '\0'));
}

// ---- Files that cannot be used ---------------------------------------------

TEST_F(SecretsTest, ADirectoryInPlaceOfTheFileIsReportedAndRevealsNothing) {
    // A directory where the file should be fails Open.
    std::filesystem::create_directory(File());
    Secrets secrets(File());
    const Start start = RunStart(secrets);
    EXPECT_EQ(start.messages, std::vector<std::string>{Unusable("Is a directory")});
    EXPECT_FALSE(start.unlocks.hackerMusic);
    EXPECT_FALSE(start.unlocks.thankYouMode);
    // An award failure has its own wording, ending in a period.
    EXPECT_EQ(secrets.WriteAward(), "Secrets.ini could not be updated: Is a directory.");
    // Nothing is created inside the directory.
    EXPECT_TRUE(std::filesystem::is_empty(File()));
}

TEST_F(SecretsTest, AFileLockedByAnotherRunIsReportedAndLeftAlone) {
    // Every marker and the trigger are present, yet a locked file reveals nothing.
    const std::string before = SlotBytes("", "Qz   ", 0) + ZeroSlot() + ZeroSlot() +
                               SlotBytes("", ":)Wow", 0) + SlotBytes("", "", 5);
    WriteBytes(File(), before);
    const int holder = ::open(File().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    // The lock is held until after both the start and the award, so both meet it.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    Secrets secrets(File());
    const Start start = RunStart(secrets);
    const auto award = secrets.WriteAward();
    ::close(holder);

    EXPECT_EQ(start.messages,
              std::vector<std::string>{Unusable("Resource temporarily unavailable")});
    EXPECT_FALSE(start.unlocks.thankYouMode);
    EXPECT_EQ(award, "Secrets.ini could not be updated: Resource temporarily unavailable.");
    // Neither the start nor the award changed a byte.
    EXPECT_EQ(ReadBytes(File()), before);
}

// Whether permissions hold for this process: root writes through them.
bool WritableDespiteMode(const std::filesystem::path& path, int flags) {
    // Success means file permissions do not bind this process. The mode is used only when O_CREAT
    // creates a file, which the caller then removes.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

constexpr const char* kPermissionsIgnored =
    "this process writes through read-only permissions (it runs as root), so a read-only "
    "file or directory is no fault here; the directory, lock and file-size tests cover the "
    "same failure path";

TEST_F(SecretsTest, AReadOnlyFileIsReportedAndLeftAlone) {
    const std::string before = std::string(4 * 128, '\0') + SlotBytes("", "", 7);
    WriteBytes(File(), before);
    // Leaves only the owner's read permission on the file.
    std::filesystem::permissions(File(), std::filesystem::perms::owner_read);
    if (WritableDespiteMode(File(), O_WRONLY)) {
        GTEST_SKIP() << kPermissionsIgnored;
    }
    Secrets secrets(File());
    const Start start = RunStart(secrets);
    EXPECT_EQ(start.messages, std::vector<std::string>{Unusable("Permission denied")});
    EXPECT_EQ(secrets.WriteAward(), "Secrets.ini could not be updated: Permission denied.");
    EXPECT_EQ(ReadBytes(File()), before);
}

TEST_F(SecretsTest, AReadOnlyDirectoryIsReportedAndGetsNoFile) {
    // The directory keeps read and search but loses write, so no file can be created in it.
    std::filesystem::permissions(
        Dir(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const auto probe = Dir() / "probe";
    if (WritableDespiteMode(probe, O_WRONLY | O_CREAT)) {
        // The probe did get created, so it is removed before the skip.
        std::filesystem::remove(probe);
        GTEST_SKIP() << kPermissionsIgnored;
    }
    Secrets secrets(File());
    const Start start = RunStart(secrets);
    EXPECT_EQ(start.messages, std::vector<std::string>{Unusable("Permission denied")});
    EXPECT_FALSE(start.unlocks.hackerMusic);
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// Runs `body` in a child process whose files may not grow past `limit` bytes,
// a write fault that holds for root too. SIGXFSZ is left at its default
// action, which ends the process: the code under test must keep it off.
// Returns what `body` returned, or how the child ended if it did not return.
std::string InChildWithFileSizeLimit(rlim_t limit, const std::function<std::string()>& body) {
    int pipeEnds[2];
    // The pipe carries the child's result string back to the parent.
    if (::pipe(pipeEnds) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return "no child process";
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        rlimit fileSize{};
        ::getrlimit(RLIMIT_FSIZE, &fileSize);
        // Only the soft limit is lowered. The hard limit stays as getrlimit read it, so setrlimit
        // is allowed.
        fileSize.rlim_cur = limit;
        std::string result = ::setrlimit(RLIMIT_FSIZE, &fileSize) == 0 ? body() : "no limit set";
        const char* data = result.data();
        std::size_t left = result.size();
        // write may take fewer bytes than asked for, so the loop continues until every byte has
        // gone.
        while (left > 0) {
            const ssize_t n = ::write(pipeEnds[1], data, left);
            if (n <= 0) {
                break;
            }
            data += n;
            left -= static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string result;
    char buffer[512];
    ssize_t n = 0;
    // EOF comes only once every write end is closed. The parent closes its own copy first, so the
    // loop ends when the child exits.
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        result.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal, such as SIGXFSZ on an unhandled oversized write, reports that
    // rather than a partial result.
    if (WIFSIGNALED(status)) {
        return "child ended by signal " + std::to_string(WTERMSIG(status));
    }
    return result;
}

std::string Describe(const Start& start) {
    // Gives "H" or "-", then "T" or "-", then each message after a "|". No unlocks and one message
    // m give "--|m".
    std::string text = start.unlocks.hackerMusic ? "H" : "-";
    text += start.unlocks.thankYouMode ? "T" : "-";
    for (const auto& message : start.messages) {
        text += "|" + message;
    }
    return text;
}

TEST_F(SecretsTest, AWriteCutShortLeavesNoPartOfTheRecord) {
    // Slot 3 starts at byte 256: a limit of 270 lets 14 of its 25 bytes through.
    const std::string before = SlotBytes("", "Qz   ", 0) + ZeroSlot() +
                               SlotBytes("old", "old", 3, 'o') + ZeroSlot() + SlotBytes("", "", 9);
    WriteBytes(File(), before);
    const std::string seen = InChildWithFileSizeLimit(270, [&] {
        Secrets secrets(File());
        return Describe(RunStart(secrets));
    });
    // The trigger message is shown, then the slot-3 write fails with "File too large". No unlock
    // is reported, not even the one the trigger would give.
    EXPECT_EQ(seen, "--|" + std::string(kTriggerMessage) + "|" + Unusable("File too large"));
    // None of the 14 bytes the limit would let through reach the file.
    EXPECT_EQ(ReadBytes(File()), before);
}

TEST_F(SecretsTest, AFileThatCannotGrowKeepsItsLength) {
    // Slot 5 would end at byte 640.
    const std::string before = ZeroSlot() + ZeroSlot();
    WriteBytes(File(), before);
    const std::string seen = InChildWithFileSizeLimit(600, [&] {
        Secrets secrets(File());
        return Describe(RunStart(secrets));
    });
    EXPECT_EQ(seen, "--|" + Unusable("File too large"));
    // The file is not grown even partway toward the limit.
    EXPECT_EQ(ReadBytes(File()), before);
}

TEST_F(SecretsTest, AnAwardThatCannotBeWrittenLeavesSlot4AsItWas) {
    // The file is already 640 bytes, over the 400-byte limit, and slot 4's record bytes start at
    // 384 and run past 400.
    const std::string before =
        std::string(3 * 128, '\0') + SlotBytes("old", "old", 1, 'f') + SlotBytes("", "", 8);
    WriteBytes(File(), before);
    const std::string seen = InChildWithFileSizeLimit(400, [&] {
        Secrets secrets(File());
        // "written" marks a success, so any other text is the award's error.
        return secrets.WriteAward().value_or("written");
    });
    EXPECT_EQ(seen, "Secrets.ini could not be updated: File too large.");
    EXPECT_EQ(ReadBytes(File()), before);
}

}  // namespace
}  // namespace hexmonger
