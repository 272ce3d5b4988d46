#pragma once

// The few questions the check asks the operating system about files, one
// implementation for POSIX systems (FileSystemPosix.cpp) and one for Windows
// (FileSystemWindows.cpp). Paths are UTF-8 on both. A failure gives an
// error number of <cerrno>, so that its words (std::strerror) are the same
// on both systems.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace hexmonger::cli {

/** What a path names, as far as the check tells things apart. */
enum class FileKind { Regular, Folder, Pipe, Device, Socket, Other };

struct FileStatus {
    FileKind kind = FileKind::Other;
    std::uintmax_t size = 0;  // of a regular file
};

/** The status of what `path` names, links followed; false with `error` set when there is none. */
bool StatusOf(const std::string& path, FileStatus& status, int& error);

/** One name in a folder, and whether it is a folder or a regular file itself, not a link to one. */
struct FolderEntry {
    std::string_view name;
    bool folder = false;
    bool regular = false;
};

/**
 * Hands each name in `folder` but "." and ".." to `each`, in no order.
 * False with `error` set when the folder cannot be listed, or stops being
 * listable part of the way.
 */
bool ListFolder(const std::string& folder, const std::function<void(const FolderEntry&)>& each,
                int& error);

/** A file opened for reading, closed with this object. */
class ReadingFile {
public:
    ReadingFile() = default;
    ~ReadingFile();
    ReadingFile(const ReadingFile&) = delete;
    ReadingFile& operator=(const ReadingFile&) = delete;

    /**
     * Opens `path` for reading without waiting: a named pipe without a
     * writer does not hold the open up. False with `error` set.
     */
    bool Open(const std::string& path, int& error);
    /** The status of the file opened. */
    bool Status(FileStatus& status, int& error) const;
    /** Reads up to `size` bytes into `into`: how many, 0 at the end, -1 with `error` set. */
    std::ptrdiff_t Read(char* into, std::size_t size, int& error);

private:
    std::intptr_t m_handle = -1;
};

}  // namespace hexmonger::cli
