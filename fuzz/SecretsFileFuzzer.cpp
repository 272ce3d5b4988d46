// "Secrets.ini" over arbitrary bytes and sizes: one run's start-up processing
// and award write, then a second run's start-up, each checked against a plain
// model of the file kept here.
//
// Input: the first byte says what stands at the name "Secrets.ini" in a fresh
// temporary folder; the rest are the file's bytes.
//   bits 0-1: 0 a file holding the bytes, 1 nothing (the run creates it),
//             2 a folder, 3 a symbolic link to a file holding the bytes
//   bit 2:    the file is then made very large: grown by 4 GiB of zeros
//             without writing them (a sparse file), so its slots lie far
//             before its end
//   bit 3:    the file may not grow (a file-size limit at its present size),
//             so every write that would extend it fails
//   bit 4:    another holder (as another run of the program would) keeps the
//             file's lock all the while, so it cannot be used and must stay
//             as it is
//
// The model predicts every unlock, every message, the working record and
// every byte and the length of the file after each step. So a record that is
// lost, half written, written to the wrong slot or with the wrong count, a
// file that grows where it should not or stays changed after a failed write,
// fails as loudly as a crash.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "secrets/Secrets.h"

namespace hexmonger::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kSlot = 128;
constexpr std::size_t kRecord = 25;
constexpr std::uint64_t kVeryLarge = std::uint64_t{1} << 32;
constexpr std::uint64_t kNoLimit = ~std::uint64_t{0};

enum class Kind { File, Missing, Folder, Link };

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
}

// ---- The model: the file as its bytes and its length.

using Record = std::array<unsigned char, kRecord>;

bool Matches(const Record& record, std::size_t at, std::size_t width, std::string_view marker) {
    std::string_view field(reinterpret_cast<const char*>(record.data()) + at, width);
    while (!field.empty() && field.front() == ' ') {
        field.remove_prefix(1);
    }
    while (!field.empty() && field.back() == ' ') {
        field.remove_suffix(1);
    }
    return field == marker;
}

bool CodeMatches(const Record& record, std::string_view marker) {
    return Matches(record, 18, 5, marker);
}

void Assign(Record& record, std::string_view name, std::string_view code) {
    std::fill_n(record.begin(), 23, ' ');
    std::copy(name.begin(), name.end(), record.begin());
    std::copy(code.begin(), code.end(), record.begin() + 18);
}

std::int16_t CountOf(const Record& record) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(record[23] | (record[24] << 8)));
}

void SetCount(Record& record, std::int16_t count) {
    const auto bits = static_cast<std::uint16_t>(count);
    record[23] = static_cast<unsigned char>(bits & 0xFF);
    record[24] = static_cast<unsigned char>(bits >> 8);
}

struct ModelFile {
    bool usable = true;  // can be opened at all
    std::string head;    // the first bytes; everything after them up to `size` is zero
    std::uint64_t size = 0;
    std::uint64_t limit = kNoLimit;

    Record Read(int slot) const {
        Record record{};
        const std::uint64_t start = (slot - 1) * kSlot;
        for (std::size_t i = 0; i < kRecord; ++i) {
            if (start + i < head.size()) {
                record[i] = static_cast<unsigned char>(head[start + i]);
            }
        }
        return record;
    }

    bool Write(int slot, const Record& record) {
        const std::uint64_t start = (slot - 1) * kSlot;
        const std::uint64_t end = slot * kSlot;
        if (end > size) {
            if (end > limit) {
                return false;  // nothing of the file changes
            }
            size = end;
        }
        if (head.size() < start + kRecord) {
            head.resize(start + kRecord, '\0');
        }
        std::copy(record.begin(), record.end(), head.begin() + static_cast<std::ptrdiff_t>(start));
        return true;
    }
};

struct Expected {
    SecretsUnlocks unlocks;
    std::vector<std::string> messages;  // "<unusable>" stands for the failure message
    Record record{};
};

constexpr std::string_view kUnusable = "<unusable>";

Expected ModelStartup(ModelFile& file) {
    Expected expected;
    if (!file.usable) {
        expected.messages.emplace_back(kUnusable);
        return expected;
    }
    Record& record = expected.record;
    auto fail = [&] {
        expected.messages.emplace_back(kUnusable);
        expected.unlocks = {};
        return expected;
    };
    record = file.Read(kTriggerSlot);
    if (CodeMatches(record, kTriggerWord)) {
        record = file.Read(kHackerMusicSlot);
        if (!CodeMatches(record, kHackerMusicMarker)) {
            expected.messages.emplace_back(kTriggerMessage);
            Assign(record, kHackerMusicName, kHackerMusicMarker);
            if (!file.Write(kHackerMusicSlot, record)) {
                return fail();
            }
        }
    }
    record = file.Read(kHackerMusicSlot);
    expected.unlocks.hackerMusic = CodeMatches(record, kHackerMusicMarker);
    record = file.Read(kThankYouSlot);
    expected.unlocks.thankYouMode = CodeMatches(record, kThankYouMarker);
    record = file.Read(kLaunchSlot);
    const std::int16_t count = CountOf(record);
    SetCount(record,
             count > 32767 - kLaunchStep ? 32767 : static_cast<std::int16_t>(count + kLaunchStep));
    if (!file.Write(kLaunchSlot, record)) {
        return fail();
    }
    return expected;
}

// Returns whether the award write should succeed.
bool ModelAward(ModelFile& file, Record& record) {
    if (!file.usable) {
        return false;
    }
    Assign(record, kThankYouName, kThankYouMarker);
    return file.Write(kThankYouSlot, record);
}

// ---- The real file.

bool WriteFile(const fs::path& path, std::string_view bytes, bool veryLarge) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    if (ok && veryLarge) {
        ok = ::ftruncate(fd, static_cast<off_t>(kVeryLarge + bytes.size())) == 0;
    }
    return ::close(fd) == 0 && ok;
}

std::uint64_t SizeOf(const fs::path& path) {
    struct stat status {};
    Check(::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode), "Secrets.ini is a file");
    return static_cast<std::uint64_t>(status.st_size);
}

// The first `length` bytes of the file and its last byte.
std::string HeadOf(const fs::path& path, std::size_t length, char& last) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    Check(fd >= 0, "Secrets.ini can be opened to check it");
    std::string head(length, '\0');
    const ssize_t got = ::pread(fd, head.data(), length, 0);
    struct stat status {};
    ::fstat(fd, &status);
    last = '\0';
    if (status.st_size > 0) {
        Check(::pread(fd, &last, 1, status.st_size - 1) == 1, "the last byte can be read");
    }
    ::close(fd);
    Check(got == static_cast<ssize_t>(length), "the file holds at least what the model expects");
    return head;
}

void CheckFile(const fs::path& path, const ModelFile& model, const char* when) {
    const std::uint64_t size = SizeOf(path);
    if (size != model.size) {
        Fail(std::string(when) + ": the file has " + std::to_string(size) + " bytes, expected " +
             std::to_string(model.size));
    }
    const std::size_t compared =
        static_cast<std::size_t>(std::min<std::uint64_t>(model.head.size(), size));
    char last = '\0';
    const std::string head = HeadOf(path, compared, last);
    if (head != model.head.substr(0, compared)) {
        Fail(std::string(when) + ": the file's bytes differ from the expected ones");
    }
    if (size > model.head.size()) {
        Check(last == '\0', "bytes after the written ones stay zero");
    }
}

void CheckMessages(const std::vector<std::string>& shown, const std::vector<std::string>& expected,
                   const char* when) {
    if (shown.size() != expected.size()) {
        Fail(std::string(when) + ": " + std::to_string(shown.size()) + " messages, expected " +
             std::to_string(expected.size()));
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (expected[i] == kUnusable) {
            const std::string& text = shown[i];
            const bool framed = text.size() > kUnusablePrefix.size() + kUnusableSuffix.size() &&
                                text.starts_with(kUnusablePrefix) &&
                                text.ends_with(kUnusableSuffix);
            Check(framed, "a file that cannot be used is reported with the system's reason");
        } else {
            CheckEqual(shown[i], expected[i], when);
        }
    }
}

void CheckRecord(const SecretsRecord& actual, const Record& expected, const char* when) {
    const SecretsRecord::Bytes bytes = actual.ToBytes();
    if (!std::equal(bytes.begin(), bytes.end(), expected.begin())) {
        Fail(std::string(when) + ": the working record is not the expected one");
    }
}

void CheckUnlocks(const SecretsUnlocks& actual, const SecretsUnlocks& expected, const char* when) {
    if (actual.hackerMusic != expected.hackerMusic ||
        actual.thankYouMode != expected.thankYouMode) {
        Fail(std::string(when) + ": the unlocks differ from the expected ones");
    }
}

void SetFileSizeLimit(std::uint64_t limit) {
    struct rlimit value {};
    Check(::getrlimit(RLIMIT_FSIZE, &value) == 0, "the file-size limit can be read");
    value.rlim_cur = limit == kNoLimit ? value.rlim_max : static_cast<rlim_t>(limit);
    Check(::setrlimit(RLIMIT_FSIZE, &value) == 0, "the file-size limit can be set");
}

// Holds the file's lock through an open of its own while it lives.
class LockHolder {
public:
    explicit LockHolder(const fs::path& path) {
        m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        Check(m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0, "the file's lock can be taken");
    }
    ~LockHolder() { ::close(m_fd); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    int m_fd = -1;
};

void RunOne(Kind kind, bool veryLarge, bool cannotGrow, bool held, std::string_view bytes) {
    const fs::path path = Folder() / kSecretsFileName;
    const fs::path target = Folder() / "target.bin";
    std::error_code ignored;
    fs::remove_all(path, ignored);
    fs::remove(target, ignored);

    ModelFile model;
    switch (kind) {
        case Kind::File:
            Check(WriteFile(path, bytes, veryLarge), "the fuzz file can be written");
            model.head = bytes;
            model.size = bytes.size() + (veryLarge ? kVeryLarge : 0);
            break;
        case Kind::Missing:
            break;
        case Kind::Folder:
            fs::create_directory(path);
            model.usable = false;
            break;
        case Kind::Link:
            Check(WriteFile(target, bytes, false), "the link's target can be written");
            fs::create_symlink(target, path);
            model.usable = false;
            break;
    }
    if (cannotGrow && model.usable) {
        model.limit = model.size;
    }
    const bool isFile = kind == Kind::File;
    std::optional<LockHolder> holder;
    if (held && isFile) {
        holder.emplace(path);
        model.usable = false;
    }

    SetFileSizeLimit(model.limit);
    std::vector<std::string> shown;
    const auto record = [&shown](const std::string& text) { shown.push_back(text); };

    // The first run: start-up, then the award that the fifth copy brings.
    Secrets first(path);
    Expected expected = ModelStartup(model);
    CheckUnlocks(first.RunStartup(record), expected.unlocks, "first start");
    CheckMessages(shown, expected.messages, "first start");
    CheckRecord(first.WorkingRecord(), expected.record, "first start");
    if (model.usable || isFile) {
        CheckFile(path, model, "after the first start");
    }

    const bool awarded = ModelAward(model, expected.record);
    const std::optional<std::string> awardError = first.WriteAward();
    Check(awardError.has_value() != awarded,
          "the award write succeeds exactly when the model does");
    if (awardError) {
        Check(awardError->starts_with(kNotUpdatedPrefix) &&
                  awardError->ends_with(kNotUpdatedSuffix) &&
                  awardError->size() > kNotUpdatedPrefix.size() + kNotUpdatedSuffix.size(),
              "a failed award write is reported with the system's reason");
    }
    CheckRecord(first.WorkingRecord(), expected.record, "after the award");
    if (model.usable || isFile) {
        CheckFile(path, model, "after the award");
    }

    // The second run finds what the first left behind; a lock or a handle
    // left over from the first would make it fail.
    shown.clear();
    Secrets second(path);
    expected = ModelStartup(model);
    CheckUnlocks(second.RunStartup(record), expected.unlocks, "second start");
    CheckMessages(shown, expected.messages, "second start");
    CheckRecord(second.WorkingRecord(), expected.record, "second start");
    SetFileSizeLimit(kNoLimit);

    if (model.usable || isFile) {
        CheckFile(path, model, "after the second start");
    } else if (kind == Kind::Link) {
        Check(SizeOf(target) == bytes.size(), "the link's target keeps its length");
        char last = '\0';
        Check(HeadOf(target, bytes.size(), last) == bytes, "the link's target keeps its bytes");
    }
}

}  // namespace
}  // namespace hexmonger::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    using namespace hexmonger::fuzz;
    std::string pattern = (fs::temp_directory_path() / "hexmonger-fuzz-secrets-XXXXXX").string();
    Check(::mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made");
    Folder() = pattern;
    std::atexit(RemoveFolder);
    // A write beyond the file-size limit must fail with EFBIG, not end the run.
    std::signal(SIGXFSZ, SIG_IGN);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    hexmonger::fuzz::NoteSize(size);
    using namespace hexmonger::fuzz;
    const std::uint8_t control = size > 0 ? data[0] : 0;
    const std::string_view bytes =
        size > 0 ? std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)
                 : std::string_view();
    RunOne(static_cast<Kind>(control & 3U), (control & 4U) != 0, (control & 8U) != 0,
           (control & 16U) != 0, bytes);
    return 0;
}
