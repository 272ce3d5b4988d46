#include "cli/Sources.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <utility>

#include "cli/FileSystem.h"

namespace hexmonger::cli {

namespace {

constexpr std::size_t kChunk = std::size_t{64} << 10;

// On Windows a folder given with backslashes has its files' names joined
// with a backslash; with slashes, as everywhere, with a slash.
#if defined(_WIN32)
constexpr std::string_view kSeparators = "/\\";
char SeparatorFor(const std::string& folder) {
    return folder.find('\\') != std::string::npos ? '\\' : '/';
}
#else
constexpr std::string_view kSeparators = "/";
char SeparatorFor(const std::string&) {
    return '/';
}
#endif

// Why a path that is no regular file gives no text to read.
std::string NotAFile(FileKind kind) {
    switch (kind) {
        case FileKind::Folder:
            return "is a folder";
        case FileKind::Pipe:
            return "is a named pipe, not a file";
        case FileKind::Device:
            return "is a device, not a file";
        case FileKind::Socket:
            return "is a socket, not a file";
        default:
            return "is not a regular file";
    }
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

// Whether what `status` tells of is a regular file of at most `limit` bytes; why not otherwise.
bool IsFileToRead(const FileStatus& status, std::size_t limit, std::string& why) {
    if (status.kind != FileKind::Regular) {
        why = NotAFile(status.kind);
        return false;
    }
    if (status.size > limit) {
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

}  // namespace

std::string JoinedPath(const std::string& folder, std::string_view name) {
    std::string path = folder;
    if (path.empty() || kSeparators.find(path.back()) == std::string_view::npos) {
        path += SeparatorFor(folder);
    }
    return path.append(name);
}

bool IsScriptPath(std::string_view path) {
    const std::string_view name = path.substr(path.find_last_of(kSeparators) + 1);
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
            std::string path = JoinedPath(m_folder, entry.name);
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
        FileStatus status;
        int unknown = 0;
        if (!StatusOf(path, status, unknown) || status.kind != FileKind::Folder) {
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
    auto level = std::make_unique<Level>();
    const auto take = [&folder, &level](const FolderEntry& entry) {
        if (entry.folder) {
            level->entries.push_back({std::string(entry.name), true, {}});
            return;
        }
        if (!IsScriptPath(entry.name)) {
            return;
        }
        std::string why;
        FileStatus status;
        int unknown = 0;
        // Where a link leads, and what any other kind is.
        if (!entry.regular && StatusOf(JoinedPath(folder, entry.name), status, unknown)) {
            if (status.kind == FileKind::Folder) {
                return;  // a link to a folder: not entered
            }
            if (status.kind != FileKind::Regular) {
                why = NotAFile(status.kind);
            }
        }
        level->entries.push_back({std::string(entry.name), false, std::move(why)});
    };
    int failed = 0;
    if (!ListFolder(folder, take, failed)) {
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
    FileStatus status;
    int error = 0;
    if (!StatusOf(path, status, error)) {
        why = Because("cannot open", error);
        return false;
    }
    if (!IsFileToRead(status, limit, why)) {
        return false;
    }
    // Without waiting, should the path have become a pipe since; then asked again.
    ReadingFile file;
    if (!file.Open(path, error)) {
        why = Because("cannot open", error);
        return false;
    }
    if (!file.Status(status, error)) {
        why = Because("cannot read", error);
        return false;
    }
    if (!IsFileToRead(status, limit, why)) {
        return false;
    }
    // In one read of the file's size, and one more that finds its end; a file
    // that grows meanwhile is read on, up to the limit.
    text.resize(static_cast<std::size_t>(status.size) + 1);
    std::size_t have = 0;
    for (;;) {
        if (have == text.size()) {
            if (have > limit) {
                break;
            }
            text.resize(std::min(limit + 1, have + std::max(have, kChunk)));
        }
        const std::ptrdiff_t got = file.Read(text.data() + have, text.size() - have, error);
        if (got < 0) {
            why = Because("cannot read", error);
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
