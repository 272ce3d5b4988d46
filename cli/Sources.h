#pragma once

// Where the check's texts come from: the paths of the command line walked
// into the files to read, and each file read as text.
//
// Only regular files are read. A named pipe, a device or a socket, named or
// found in a folder, is never opened for reading: it is named with what it
// is. A file is read up to a size limit, and a folder that cannot be listed,
// or a subfolder of it, is named with why.

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hexmonger::cli {

/** The most a file (or standard input) may hold for the check to read it: 256 MiB. */
inline constexpr std::size_t kMaxTextBytes = std::size_t{256} << 20;

/**
 * `name` (a file's name, or a relative path) in `folder`, joined with a
 * slash; on Windows with a backslash when `folder` is written with them.
 */
std::string JoinedPath(const std::string& folder, std::string_view name);

/** Whether `path` names a CCScript file: a name ending in ".ccs". */
bool IsScriptPath(std::string_view path);

/**
 * One thing a path of the command line stood for: a text to read (a file,
 * or standard input for "-"), or a path that gave none, with why ("cannot
 * read the folder: Permission denied", "is a named pipe, not a file").
 */
struct Source {
    std::string path;  // as given, or the folder's path joined with the file's names
    bool standardInput = false;
    std::string why;  // empty unless nothing can be read from this path
};

/**
 * The sources that paths stand for, one at a time, in the paths' order: a
 * file or any other path as it is (reading it tells what is wrong with it),
 * "-" as standard input (once, wherever it first stands), a folder as every
 * .ccs file under it, subfolders included, in the order of their paths.
 * Folders are listed one at a time as the walk reaches them, and each level
 * of the walk keeps only the names it has still to visit, so a deep or wide
 * tree costs memory in proportion to its names, not its depth squared.
 * Folders reached through a symbolic link are not entered.
 */
class SourceWalker {
public:
    explicit SourceWalker(std::vector<std::string> paths);
    ~SourceWalker();
    SourceWalker(const SourceWalker&) = delete;
    SourceWalker& operator=(const SourceWalker&) = delete;

    /** The next source, or nothing once every path is walked. */
    std::optional<Source> Next();

private:
    struct Level;
    bool Descend(std::string folder, Source& error);

    std::vector<std::string> m_paths;
    std::size_t m_nextPath = 0;
    bool m_standardInputGiven = false;
    std::string m_folder;                          // the folder whose names the top level holds
    std::vector<std::unique_ptr<Level>> m_levels;  // the folders being walked, outermost first
};

/**
 * Reads the file at `path` whole into `text`. False, with why in `why`, when
 * it is no regular file (it is then never opened for reading, and what it is
 * is said), cannot be opened or read, holds more than `limit` bytes, or holds
 * a NUL byte, which script text never does.
 */
bool ReadTextFile(const std::string& path, std::string& text, std::string& why,
                  std::size_t limit = kMaxTextBytes);

/**
 * As ReadTextFile, for a file of any bytes: what an import or an insertbin
 * of a script names, which may hold NUL bytes.
 */
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& why,
                   std::size_t limit = kMaxTextBytes);

/** As ReadTextFile, for the text of `in` (standard input). */
bool ReadTextStream(std::istream& in, std::string& text, std::string& why,
                    std::size_t limit = kMaxTextBytes);

}  // namespace hexmonger::cli
