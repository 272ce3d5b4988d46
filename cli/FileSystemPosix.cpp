/*
 * Answers the questions of FileSystem.h with POSIX calls. `stat` and `fstat` results become a
 * FileStatus through StatusFrom, and `opendir`/`readdir` list a folder. A ReadingFile keeps its
 * file descriptor in the integer handle, -1 while nothing is open. Each failure hands back `errno`
 * as it stood right after the failing call.
 */
#include "cli/FileSystem.h"

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hexmonger::cli {

namespace {

FileStatus StatusFrom(const struct stat& info) {
    const mode_t mode = info.st_mode;
    // Character and block devices both count as Device. Any kind not named here is Other.
    const FileKind kind = S_ISREG(mode)                    ? FileKind::Regular
                          : S_ISDIR(mode)                  ? FileKind::Folder
                          : S_ISFIFO(mode)                 ? FileKind::Pipe
                          : S_ISCHR(mode) || S_ISBLK(mode) ? FileKind::Device
                          : S_ISSOCK(mode)                 ? FileKind::Socket
                                                           : FileKind::Other;
    return {kind, static_cast<std::uintmax_t>(info.st_size)};
}

}  // namespace

bool StatusOf(const std::string& path, FileStatus& status, int& error) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        error = errno;
        return false;
    }
    status = StatusFrom(info);
    return true;
}

bool ListFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& each,
                int& error) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        error = errno;
        return false;
    }
    int failed = 0;
    for (;;) {
        // `readdir` returns null both at the end and on failure, so `errno` is cleared first. A
        // null with `errno` still 0 is the end; anything else is a failure.
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) {
            failed = errno;
            break;
        }
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        // Some file systems report DT_UNKNOWN. The entry itself is then asked through the open
        // listing, without following a link, so a link stays neither folder nor regular. If
        // `fstatat` fails, the entry is handed over as neither.
        unsigned char type = entry->d_type;
        struct stat info {};
        if (type == DT_UNKNOWN &&
            ::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
            type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISREG(info.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        each({name, type == DT_DIR, type == DT_REG});
    }
    ::closedir(listing);
    if (failed != 0) {
        error = failed;
        return false;
    }
    return true;
}

ReadingFile::~ReadingFile() {
    if (m_handle >= 0) {
        ::close(static_cast<int>(m_handle));
    }
}

bool ReadingFile::Open(const std::string& path, int& error) {
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer. O_CLOEXEC keeps the
    // descriptor out of child processes, and O_NOCTTY keeps a terminal from becoming the
    // controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    m_handle = fd;
    return true;
}

bool ReadingFile::Status(FileStatus& status, int& error) const {
    struct stat info {};
    if (::fstat(static_cast<int>(m_handle), &info) != 0) {
        error = errno;
        return false;
    }
    status = StatusFrom(info);
    return true;
}

std::ptrdiff_t ReadingFile::Read(char* into, std::size_t size, int& error) {
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(m_handle), into, size);
        // A read that a signal interrupts is tried again. Any other failure returns -1 with
        // `errno` kept.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = errno;
        }
        return got;
    }
}

}  // namespace hexmonger::cli
