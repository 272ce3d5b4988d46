#pragma once

// Reading and writing a settings file whole. A write goes to a new file
// beside the old one, every write of it checked and the file flushed to the
// disk, and only then takes the old one's name: a disk that fills up, or any
// other failed write, leaves the old file as it was.

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace hexmonger::settings {

/** The largest settings file read; a larger one was not written by Hexmonger. */
inline constexpr qint64 kLargestFile = 16 * 1024 * 1024;

/** Tells one version of a file from another: a rewrite gives another inode, an edit another time. */
struct FileVersion {
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    bool operator==(const FileVersion&) const = default;
};

/** The version of the regular file at `path`; nothing when none is there. */
std::optional<FileVersion> VersionOf(const QString& path);

struct FileRead {
    enum Status {
        Missing,   // no file: nothing kept yet
        Read,      // `bytes` holds the file
        TooLarge,  // larger than kLargestFile: not a settings file
        Failed,    // there, but it could not be read (`error` says why): it must not be written over
    };
    Status status = Missing;
    QByteArray bytes;
    QString error;
    FileVersion version;  // of the file read
};

/** The whole of the regular file at `path`; a FIFO or a device is never waited for. */
FileRead ReadFile(const QString& path);

/**
 * Writes `bytes` as the file at `path` (through a symbolic link to its
 * target, keeping an existing file's permissions), or leaves the old file as
 * it was. Returns an empty string, or what went wrong; sets `written` to the
 * new file's version.
 */
QString WriteFile(const QString& path, const QByteArray& bytes, FileVersion* written = nullptr);

/**
 * Moves the file at `path` aside, under the first free name of ".bad",
 * ".bad.2", ..., kept for the user. Returns false when it could not be moved.
 */
bool SetAside(const QString& path);

/** The write call WriteFile uses: ::write, or a test's stand-in for a failing disk. */
using WriteCall = ssize_t (*)(int fd, const void* data, size_t size);
/** Makes WriteFile write through `call` (nullptr: ::write again). */
void UseWriteCall(WriteCall call);

}  // namespace hexmonger::settings
