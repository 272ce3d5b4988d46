#include "secrets/SecretsFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <csignal>
#include <system_error>

namespace hexmonger {

namespace {

constexpr std::string_view kSymbolicLinkReason = "Is a symbolic link";

std::string SystemReason(int error) {
    return std::system_category().message(error);
}

std::string LastReason() {
    return SystemReason(errno);
}

template <std::size_t N>
void AssignLeftAligned(std::array<char, N>& field, std::string_view text) {
    field.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), N), field.begin());
}

off_t SlotStart(int slot) {
    assert(slot >= 1);
    return static_cast<off_t>(slot - 1) * SecretsFile::kSlotSize;
}

// Reads up to `length` bytes at `offset`; fewer only at the end of the file.
FileError ReadAt(int fd, unsigned char* data, std::size_t length, off_t offset, std::size_t& done) {
    done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, data + done, length - done, offset + done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return LastReason();
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

// Writes all `length` bytes at `offset`; `done` says how many reached the file
// even when it fails, so that exactly those can be put back.
FileError WriteAt(int fd, const unsigned char* data, std::size_t length, off_t offset,
                  std::size_t& done) {
    done = 0;
    while (done < length) {
        const ssize_t n = ::pwrite(fd, data + done, length - done, offset + done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return LastReason();
        }
        if (n == 0) {
            return SystemReason(ENOSPC);
        }
        done += static_cast<std::size_t>(n);
    }
    return std::nullopt;
}

// A write that would pass the process's file-size limit raises SIGXFSZ, whose
// default action ends the process. While this guard lives the signal is
// ignored, so such a write fails with EFBIG like any other write error.
class FileSizeSignalIgnored {
public:
    FileSizeSignalIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        m_restore = ::sigaction(SIGXFSZ, &ignore, &m_previous) == 0;
    }
    ~FileSizeSignalIgnored() {
        if (m_restore) {
            ::sigaction(SIGXFSZ, &m_previous, nullptr);
        }
    }
    FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
    FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

private:
    struct sigaction m_previous {};
    bool m_restore = false;
};

}  // namespace

void SecretsRecord::AssignName(std::string_view text) {
    AssignLeftAligned(Name, text);
}

void SecretsRecord::AssignCode(std::string_view text) {
    AssignLeftAligned(Code, text);
}

SecretsRecord::Bytes SecretsRecord::ToBytes() const {
    Bytes bytes{};
    auto out = std::copy(Name.begin(), Name.end(), bytes.begin());
    out = std::copy(Code.begin(), Code.end(), out);
    const auto count = static_cast<std::uint16_t>(Count);
    *out++ = static_cast<unsigned char>(count & 0xFF);
    *out = static_cast<unsigned char>(count >> 8);
    return bytes;
}

SecretsRecord SecretsRecord::FromBytes(const Bytes& bytes) {
    constexpr std::size_t kCodeAt = kNameWidth;
    constexpr std::size_t kCountAt = kNameWidth + kCodeWidth;
    SecretsRecord record;
    std::copy_n(bytes.begin(), kNameWidth, record.Name.begin());
    std::copy_n(bytes.begin() + kCodeAt, kCodeWidth, record.Code.begin());
    record.Count = static_cast<std::int16_t>(
        static_cast<std::uint16_t>(bytes[kCountAt] | (bytes[kCountAt + 1] << 8)));
    return record;
}

bool MatchesMarker(std::string_view field, std::string_view marker) {
    const auto first = field.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return marker.empty();
    }
    const auto last = field.find_last_not_of(' ');
    return field.substr(first, last - first + 1) == marker;
}

SecretsFile::~SecretsFile() {
    Close();
}

FileError SecretsFile::Open(const std::filesystem::path& path) {
    Close();
    // The name is taken as it is: a symbolic link put in its place is refused
    // rather than followed to some other file.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        const int error = errno;
        // The refusal of a link reads as "Too many levels of symbolic links",
        // which describes a loop, not one link in the file's place.
        struct stat status {};
        if (error == ELOOP && ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
            return std::string(kSymbolicLinkReason);
        }
        return SystemReason(error);
    }
    // Two runs of the program must not interleave their reads and writes.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        return SystemReason(error);
    }
    m_fd = fd;
    return std::nullopt;
}

FileError SecretsFile::Read(int slot, SecretsRecord& record) const {
    SecretsRecord::Bytes bytes{};  // whatever lies beyond the end reads as zero
    std::size_t done = 0;
    if (auto error = ReadAt(m_fd, bytes.data(), bytes.size(), SlotStart(slot), done)) {
        return error;
    }
    record = SecretsRecord::FromBytes(bytes);
    return std::nullopt;
}

FileError SecretsFile::Write(int slot, const SecretsRecord& record, Flush flush) {
    FileSizeSignalIgnored signalIgnored;

    struct stat status {};
    if (::fstat(m_fd, &status) != 0) {
        return LastReason();
    }
    const off_t oldSize = status.st_size;
    const off_t start = SlotStart(slot);
    const off_t slotEnd = start + kSlotSize;

    // Keep the bytes the record will cover, to put them back if the write fails.
    SecretsRecord::Bytes previous{};
    std::size_t previousLength = 0;
    if (auto error = ReadAt(m_fd, previous.data(), previous.size(), start, previousLength)) {
        return error;
    }

    const bool grows = slotEnd > oldSize;
    if (grows && ::ftruncate(m_fd, slotEnd) != 0) {
        return LastReason();  // the length did not change
    }

    const SecretsRecord::Bytes bytes = record.ToBytes();
    std::size_t written = 0;
    FileError error = WriteAt(m_fd, bytes.data(), bytes.size(), start, written);
    if (!error && flush == Flush::ToDisk && ::fsync(m_fd) != 0) {
        error = LastReason();
    }
    if (!error) {
        return std::nullopt;
    }

    // Put back what was there, so no part of a record is left behind. The
    // bytes beyond the old end go with the old length.
    std::size_t restored = 0;
    WriteAt(m_fd, previous.data(), std::min(written, previousLength), start, restored);
    if (grows) {
        // Best effort: the write has already failed and that is what is reported.
        [[maybe_unused]] const int ignored = ::ftruncate(m_fd, oldSize);
    }
    ::fsync(m_fd);
    return error;
}

void SecretsFile::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);  // also lets go of the lock
        m_fd = -1;
    }
}

}  // namespace hexmonger
