#include "cli/Sources.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <istream>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hexmonger::cli {

namespace {

constexpr std::size_t kChunk = std::size_t{64} << 10;

std::string Joined(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (!path.ends_with('/')) {
        path += '/';
    }
    return path.append(name);
}

// Why a path that is no regular file gives no text to read.
std::string NotAFile(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "is a folder";
    }
    if (S_ISFIFO(mode)) {
        return "is a named pipe, not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "is a device, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket, not a file";
    }
    return "is not a regular file";
}

std::string TooLarge(std::size_t limit) {
    const std::string most = limit % (std::size_t{1} << 20) == 0
                                 ? std::to_string(limit >> 20) + " MB"
                                 : std::to_string(limit) + " bytes";
    return "is larger than " + most + ", the most the check reads";
}

std::string Because(std::string_view what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// Whether what `info` tells of is a regular file of at most `limit` bytes; why not otherwise.
bool IsFileToRead(const struct stat& info, std::size_t limit, std::string& why) {
    if (!S_ISREG(info.st_mode)) {
        why = NotAFile(info.st_mode);
        return false;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        why = TooLarge(limit);
        return false;
    }
    return true;
}

// Script text never holds a NUL byte; a file that does is no text.
bool IsText(std::string_view text, std::string& why) {
    if (text.find('\0') != std::string_view::npos) {
        why = "a binary file, not script text";
        return false;
    }
    return true;
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return m_fd; }

private:
    int m_fd;
};

}  // namespace

bool IsScriptPath(std::string_view path) {
    const std::string_view name = path.substr(path.rfind('/') + 1);
    return name.size() > 4 && name.ends_with(".ccs");
}

// One folder of the walk: the names in it still to visit, in order.
struct SourceWalker::Level {
    struct Entry {
        std::string name;
        bool folder = false;
        std::string why;  // a .ccs name that is no file to read: what it is
    };
    std::vector<Entry> entries;
    std::size_t next = 0;
    std::size_t parentLength = 0;  // the walk's folder path before this level's folder
};

SourceWalker::SourceWalker(std::vector<std::string> paths) : m_paths(std::move(paths)) {}

SourceWalker::~SourceWalker() = default;

std::optional<Source> SourceWalker::Next() {
    for (;;) {
        if (!m_levels.empty()) {
            Level& level = *m_levels.back();
            if (level.next == level.entries.size()) {
                m_folder.resize(level.parentLength);
                m_levels.pop_back();
                continue;
            }
            Level::Entry& entry = level.entries[level.next++];
            std::string path = Joined(m_folder, entry.name);
            std::string why = std::move(entry.why);
            if (!entry.folder) {
                return Source{std::move(path), false, std::move(why)};
            }
            Source error;
            if (!Descend(std::move(path), error)) {
                return error;
            }
            continue;
        }
        if (m_nextPath == m_paths.size()) {
            return std::nullopt;
        }
        std::string& path = m_paths[m_nextPath++];
        if (path == "-") {
            if (std::exchange(m_standardInputGiven, true)) {
                continue;  // standard input is read once
            }
            return Source{"-", true, {}};
        }
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return Source{std::move(path), false, {}};  // reading it says what is wrong
        }
        m_folder.clear();
        Source error;
        if (!Descend(std::move(path), error)) {
            return error;
        }
    }
}

// Lists `folder` into a new level of the walk: its subfolders and its .ccs
// names, sorted so that the walk gives the files in the order of their paths.
bool SourceWalker::Descend(std::string folder, Source& error) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        error = {std::move(folder), false, Because("cannot read the folder", errno)};
        return false;
    }
    auto level = std::make_unique<Level>();
    int failed = 0;
    for (;;) {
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
        unsigned char type = entry->d_type;
        struct stat info {};
        if (type == DT_UNKNOWN &&
            ::fstatat(::dirfd(listing), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
            type = S_ISDIR(info.st_mode) ? DT_DIR : S_ISLNK(info.st_mode) ? DT_LNK : DT_REG;
            if (!S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode) && !S_ISREG(info.st_mode)) {
                type = DT_FIFO;  // any other kind: told apart below
            }
        }
        if (type == DT_DIR) {
            level->entries.push_back({std::string(name), true, {}});
            continue;
        }
        if (!IsScriptPath(name)) {
            continue;
        }
        std::string why;
        if (type != DT_REG &&
            ::fstatat(::dirfd(listing), entry->d_name, &info, 0) == 0) {  // where a link leads
            if (S_ISDIR(info.st_mode)) {
                continue;  // a link to a folder: not entered
            }
            if (!S_ISREG(info.st_mode)) {
                why = NotAFile(info.st_mode);
            }
        }
        level->entries.push_back({std::string(name), false, std::move(why)});
    }
    ::closedir(listing);
    if (failed != 0) {
        error = {std::move(folder), false, Because("cannot read the folder", failed)};
        return false;
    }
    // A folder sorts as its name and a slash, as the paths under it do.
    const auto key = [](const Level::Entry& entry) {
        return entry.folder ? entry.name + '/' : entry.name;
    };
    std::sort(level->entries.begin(), level->entries.end(),
              [&key](const Level::Entry& a, const Level::Entry& b) { return key(a) < key(b); });
    level->parentLength = m_folder.size();
    m_folder = std::move(folder);
    m_levels.push_back(std::move(level));
    return true;
}

bool ReadTextFile(const std::string& path, std::string& text, std::string& why, std::size_t limit) {
    return ReadFileBytes(path, text, why, limit) && IsText(text, why);
}

bool ReadFileBytes(const std::string& path, std::string& text, std::string& why,
                   std::size_t limit) {
    text.clear();
    // The kind is asked before anything is opened: opening a device can
    // itself do something, and opening a named pipe waits for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        why = Because("cannot open", errno);
        return false;
    }
    if (!IsFileToRead(info, limit, why)) {
        return false;
    }
    // Without waiting, should the path have become a pipe since; then asked again.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.Get() < 0) {
        why = Because("cannot open", errno);
        return false;
    }
    if (::fstat(file.Get(), &info) != 0) {
        why = Because("cannot read", errno);
        return false;
    }
    if (!IsFileToRead(info, limit, why)) {
        return false;
    }
    // In one read of the file's size, and one more that finds its end; a file
    // that grows meanwhile is read on, up to the limit.
    text.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == text.size()) {
            if (have > limit) {
                break;
            }
            text.resize(std::min(limit + 1, have + std::max(have, kChunk)));
        }
        const ssize_t got = ::read(file.Get(), text.data() + have, text.size() - have);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            why = Because("cannot read", errno);
            text.clear();
            return false;
        }
        if (got == 0) {
            break;
        }
        have += static_cast<std::size_t>(got);
    }
    text.resize(have);
    if (have > limit) {
        why = TooLarge(limit);
        text.clear();
        return false;
    }
    return true;
}

bool ReadTextStream(std::istream& in, std::string& text, std::string& why, std::size_t limit) {
    text.clear();
    std::string chunk(kChunk, '\0');
    while (in && text.size() <= limit) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::string_view got(chunk.data(), static_cast<std::size_t>(in.gcount()));
        // A stream of zeros (a device, say) is found out at once, not at the limit.
        if (!IsText(got, why)) {
            text.clear();
            return false;
        }
        text.append(got.substr(0, std::min(got.size(), limit + 1 - text.size())));
    }
    if (in.bad()) {
        why = "cannot read standard input";
        text.clear();
        return false;
    }
    if (text.size() > limit) {
        why = TooLarge(limit);
        text.clear();
        return false;
    }
    return true;
}

}  // namespace hexmonger::cli
