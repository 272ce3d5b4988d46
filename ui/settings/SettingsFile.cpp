#include "ui/settings/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace hexmonger::settings {

namespace {

WriteCall g_write = ::write;

QString ErrorText(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file a write lands in: a symbolic link is written through, as users
// who keep their settings elsewhere and link them here expect.
QString WriteTarget(const QString& path) {
    const QFileInfo info(path);
    if (!info.isSymLink()) {
        return path;
    }
    return info.exists() ? info.canonicalFilePath() : info.symLinkTarget();
}

FileVersion VersionOfStatus(const struct stat& status) {
    return {static_cast<qint64>(status.st_dev), static_cast<qint64>(status.st_ino),
            static_cast<qint64>(status.st_size),
            static_cast<qint64>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec};
}

}  // namespace

std::optional<FileVersion> VersionOf(const QString& path) {
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return VersionOfStatus(status);
}

FileRead ReadFile(const QString& path) {
    // Without blocking: a FIFO in the file's place is not waited on.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};
        }
        return {FileRead::Failed, {}, ErrorText(errno), {}};
    }
    FileRead result;
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        result = {FileRead::Failed, {}, ErrorText(errno), {}};
    } else if (!S_ISREG(status.st_mode)) {
        result = {FileRead::Failed, {}, QStringLiteral("not a regular file"), {}};
    } else if (status.st_size > kLargestFile) {
        result.status = FileRead::TooLarge;
    } else {
        result.status = FileRead::Read;
        result.version = VersionOfStatus(status);
        result.bytes.resize(status.st_size);
        qsizetype done = 0;
        // Up to one byte past the limit, in case the file grew since.
        while (true) {
            if (done == result.bytes.size()) {
                result.bytes.resize(std::min<qsizetype>(done + 4096, kLargestFile + 1));
                if (done == result.bytes.size()) {
                    result = {FileRead::TooLarge, {}, {}, {}};
                    break;
                }
            }
            const ssize_t n = ::read(fd, result.bytes.data() + done, result.bytes.size() - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                result = {FileRead::Failed, {}, ErrorText(errno), {}};
                break;
            }
            if (n == 0) {
                result.bytes.resize(done);
                break;
            }
            done += n;
        }
    }
    ::close(fd);
    return result;
}

QString WriteFile(const QString& path, const QByteArray& bytes, FileVersion* written) {
    const QString target = WriteTarget(path);
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("the folder %1 could not be made").arg(folder);
    }
    struct stat old {};
    const bool replacing = ::stat(QFile::encodeName(target).constData(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) {
        return QStringLiteral("%1 is not a regular file").arg(target);
    }

    // The new file, under a name of its own beside the old one.
    QByteArray temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = QFile::encodeName(folder + QStringLiteral("/.") + targetInfo.fileName() +
                                      QStringLiteral(".new-") +
                                      QString::number(QRandomGenerator::global()->generate(), 16));
        fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            return ErrorText(errno);
        }
    }
    if (fd < 0) {
        return ErrorText(EEXIST);
    }
    const auto fail = [&](int error) {
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temporary.constData());
        return ErrorText(error);
    };
    if (replacing) {
        // Whoever could read the old file can read the new one, and no one else.
        ::fchmod(fd, old.st_mode & 07777);
    }
    // Every write is checked: a short write goes on with the rest, a failed
    // one (a full disk) ends it all.
    size_t done = 0;
    while (done < static_cast<size_t>(bytes.size())) {
        const ssize_t n = g_write(fd, bytes.constData() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return fail(n == 0 ? ENOSPC : errno);
        }
        done += static_cast<size_t>(n);
    }
    struct stat status {};
    if (::fsync(fd) != 0 || ::fstat(fd, &status) != 0) {
        return fail(errno);
    }
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) {
        return fail(errno);
    }
    if (::rename(temporary.constData(), QFile::encodeName(target).constData()) != 0) {
        return fail(errno);
    }
    if (written != nullptr) {
        *written = VersionOfStatus(status);
    }
    // The new name itself on the disk. The file is in place by now, whatever
    // this says.
    const int folderFd = ::open(QFile::encodeName(folder).constData(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return {};
}

bool SetAside(const QString& path) {
    QString aside = path + QStringLiteral(".bad");
    for (int n = 2; QFileInfo::exists(aside) && n < 100; ++n) {
        aside = path + QStringLiteral(".bad.") + QString::number(n);
    }
    return ::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) ==
           0;
}

void UseWriteCall(WriteCall call) {
    g_write = call != nullptr ? call : ::write;
}

}  // namespace hexmonger::settings
