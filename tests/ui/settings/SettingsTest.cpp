#include "ui/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "ui/settings/SettingsFile.h"

namespace hexmonger {

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("could not write %s", qPrintable(path));
    }
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Every file in a folder with its bytes: equal only when nothing was added,
// removed or changed.
QMap<QString, QByteArray> Files(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        files.insert(name, ReadFile(dir.filePath(name)));
    }
    return files;
}

QByteArray RandomBytes(int size) {
    QRandomGenerator random(31);
    QByteArray bytes(size, '\0');
    for (char& b : bytes) {
        b = static_cast<char>(random.bounded(256));
    }
    return bytes;
}

// A disk that fills up: the first write is cut short after 4,096 bytes, and
// every write after it fails with ENOSPC, as on a disk with 4 kB left.
ssize_t g_room = 0;
ssize_t WriteUntilFull(int fd, const void* data, size_t size) {
    if (g_room <= 0) {
        errno = ENOSPC;
        return -1;
    }
    const ssize_t written = ::write(fd, data, std::min<size_t>(size, g_room));
    g_room -= std::max<ssize_t>(written, 0);
    return written;
}

}  // namespace

// Each case points the settings at a folder of its own, as a user's
// $XDG_CONFIG_HOME would be.
class SettingsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;

    QString UseFolder(const QString& name) {
        const QString folder = m_home.filePath(name);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
        return folder;
    }

    // A single settings file as versions before the state file wrote it,
    // with QSettings, and a key of some other version.
    static void WriteSingleFile(const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QSettings old(path, QSettings::IniFormat);
        old.setValue(QStringLiteral("music/on"), false);
        old.setValue(QStringLiteral("explain/geometry"), QByteArray("\x01\xd9\xd0\xcb\0\x03", 6));
        old.setValue(QStringLiteral("explain/text"), QStringLiteral("[1D 0E FF 50]\n\"a, b\""));
        old.setValue(QStringLiteral("ccscript/commands"), true);
        old.setValue(QStringLiteral("preview/project"), QStringLiteral("/home/me/a, b"));
        old.setValue(QStringLiteral("later/key"), 7);
    }

    static void CheckSingleFileValues() {
        QCOMPARE(settings::GetBool(Setting::MusicOn), false);
        QCOMPARE(settings::GetBool(Setting::ScriptCommands), true);
        QCOMPARE(settings::Get(Setting::ProjectFolder).toString(), QStringLiteral("/home/me/a, b"));
        QCOMPARE(settings::Get(Setting::ExplainGeometry).toByteArray(),
                 QByteArray("\x01\xd9\xd0\xcb\0\x03", 6));
        QCOMPARE(settings::Get(Setting::ExplainText).toString(),
                 QStringLiteral("[1D 0E FF 50]\n\"a, b\""));
    }

private slots:
    void missingFilesGiveTheDefaults() {
        UseFolder(QStringLiteral("missing"));
        QCOMPARE(settings::GetBool(Setting::MusicOn), true);
        QCOMPARE(settings::Get(Setting::ExplainText).toString(), QString());
        QVERIFY(!QFile::exists(settings::FilePath()));
        QVERIFY(!QFile::exists(settings::StateFilePath()));
    }

    // Preferences and state in two files beside each other, each readable by
    // QSettings as earlier versions read them.
    void keptValuesAreReadBackFromTheirOwnFiles() {
        const QString folder = UseFolder(QStringLiteral("kept"));
        QVERIFY(settings::Set(Setting::MusicOn, false));
        QVERIFY(settings::Set({{Setting::ExplainText, QStringLiteral("[1D 0E FF 50]\nnext")},
                               {Setting::ProjectFolder, QStringLiteral("/p")}}));
        QCOMPARE(settings::FilePath(), folder + QStringLiteral("/Hexmonger/Hexmonger.ini"));
        QCOMPARE(settings::StateFilePath(), folder + QStringLiteral("/Hexmonger/State.ini"));

        QCOMPARE(ReadFile(settings::FilePath()), QByteArray("[music]\non=false\n\n[preview]\n"
                                                            "project=/p\n"));
        QSettings state(settings::StateFilePath(), QSettings::IniFormat);
        QCOMPARE(state.allKeys(), QStringList{QStringLiteral("explain/text")});
        QCOMPARE(state.value(QStringLiteral("explain/text")).toString(),
                 QStringLiteral("[1D 0E FF 50]\nnext"));
        QCOMPARE(settings::GetBool(Setting::MusicOn), false);
        QCOMPARE(settings::Get(Setting::ExplainText).toString(),
                 QStringLiteral("[1D 0E FF 50]\nnext"));
    }

    void notSettingsIsSetAsideAndTheDefaultsHold_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("section header without ]")
            << QByteArray("[music\nthis is not = a settings file\n\x01\x02[[[=\n", 40);
        QTest::newRow("3,000 random bytes") << RandomBytes(3000);
        QTest::newRow("200 NUL bytes") << QByteArray(200, '\0');
        QTest::newRow("NUL bytes after a setting") << QByteArray("[music]\non=false") +
                                                          QByteArray(200, '\0');
        QTest::newRow("Latin-1 text") << QByteArray("[preview]\nproject=/home/j\xf6rg\n");
        QTest::newRow("a text that is not settings")
            << QByteArray("Dear diary,\ntoday I set music = off.\n");
        QTest::newRow("an entry without a key") << QByteArray("[music]\n=false\n");
        QTest::newRow("a quote never closed") << QByteArray("[music]\non=\"false\n");
        QTest::newRow("a last line continued") << QByteArray("[music]\non=false\\\n");
        QTest::newRow("larger than any settings file")
            << QByteArray(settings::kLargestFile + 1, ';');
    }

    void notSettingsIsSetAsideAndTheDefaultsHold() {
        QFETCH(QByteArray, bytes);
        UseFolder(QStringLiteral("corrupt-") + QTest::currentDataTag());
        const QString path = settings::FilePath();
        WriteFile(path, bytes);

        QCOMPARE(settings::GetBool(Setting::MusicOn), true);
        QVERIFY(settings::Set(Setting::MusicOn, false));
        QCOMPARE(settings::GetBool(Setting::MusicOn), false);
        // Nothing of it is written back ...
        QCOMPARE(ReadFile(path), QByteArray("[music]\non=false\n"));
        // ... and what the user had is kept beside the new file, byte for byte.
        QCOMPARE(ReadFile(path + QStringLiteral(".bad")), bytes);
    }

    // What versions before the state file kept, written by QSettings, reads
    // as it always did, and moves: the state to its own file, the rest stays.
    void singleFileOfEarlierVersionsMoves() {
        UseFolder(QStringLiteral("single"));
        WriteSingleFile(settings::FilePath());
        const QByteArray oldBytes = ReadFile(settings::FilePath());

        CheckSingleFileValues();
        QVERIFY(!ReadFile(settings::FilePath()).contains("[explain]"));
        QSettings preferences(settings::FilePath(), QSettings::IniFormat);
        QCOMPARE(preferences.allKeys(),
                 (QStringList{QStringLiteral("ccscript/commands"), QStringLiteral("later/key"),
                              QStringLiteral("music/on"), QStringLiteral("preview/project")}));
        QSettings state(settings::StateFilePath(), QSettings::IniFormat);
        QCOMPARE(state.allKeys(), (QStringList{QStringLiteral("explain/geometry"),
                                               QStringLiteral("explain/text")}));
        // The values move as they were written.
        for (const QString& key : state.allKeys()) {
            const QByteArray line = key.section(QLatin1Char('/'), 1).toLatin1() + '=';
            const qsizetype at = oldBytes.indexOf('\n' + line);
            QVERIFY(at > 0);
            QVERIFY(ReadFile(settings::StateFilePath())
                        .contains(oldBytes.mid(at, oldBytes.indexOf('\n', at + 1) - at)));
        }
        QVERIFY(!QFile::exists(settings::FilePath() + QStringLiteral(".bad")));
    }

    // Until the state file can be written, the state stays and is read where
    // it stands, and the preferences are kept as ever.
    void stateThatCannotMoveStays() {
        UseFolder(QStringLiteral("cannot-move"));
        WriteSingleFile(settings::FilePath());
        QDir().mkpath(settings::StateFilePath());  // a folder in the state file's place
        const QByteArray oldBytes = ReadFile(settings::FilePath());

        CheckSingleFileValues();
        QCOMPARE(ReadFile(settings::FilePath()), oldBytes);
        QVERIFY(!settings::Set(Setting::ExplainText, QStringLiteral("new")));
        QVERIFY(settings::Set(Setting::MusicOn, true));
        QCOMPARE(settings::GetBool(Setting::MusicOn), true);
        QCOMPARE(settings::Get(Setting::ExplainText).toString(),
                 QStringLiteral("[1D 0E FF 50]\n\"a, b\""));
    }

    // The state file, bad or blocked, costs the state and nothing else.
    void badStateCostsOnlyTheState_data() {
        QTest::addColumn<bool>("blocked");
        QTest::newRow("random bytes") << false;
        QTest::newRow("a folder in its place") << true;
    }

    void badStateCostsOnlyTheState() {
        QFETCH(bool, blocked);
        UseFolder(QStringLiteral("bad-state-") + QTest::currentDataTag());
        QVERIFY(settings::Set({{Setting::MusicOn, false}, {Setting::ExplainText, "kept"}}));
        const QByteArray preferences = ReadFile(settings::FilePath());
        QFile::remove(settings::StateFilePath());
        if (blocked) {
            QDir().mkpath(settings::StateFilePath());
        } else {
            WriteFile(settings::StateFilePath(), RandomBytes(3000));
        }

        QCOMPARE(settings::Get(Setting::ExplainText).toString(), QString());
        QCOMPARE(settings::Set(Setting::ExplainText, QStringLiteral("new")), !blocked);
        QCOMPARE(settings::Get(Setting::ExplainText).toString(),
                 blocked ? QString() : QStringLiteral("new"));
        QCOMPARE(QFile::exists(settings::StateFilePath() + QStringLiteral(".bad")), !blocked);
        QCOMPARE(ReadFile(settings::FilePath()), preferences);
        QCOMPARE(settings::GetBool(Setting::MusicOn), false);
    }

    // What was last read or written is known: kept again unchanged, a file is
    // not written again; changed by another program, it is read afresh.
    void fileIsWrittenAndReadAgainOnlyWhenChanged() {
        UseFolder(QStringLiteral("known"));
        QVERIFY(settings::Set(Setting::ExplainText, QStringLiteral("same")));
        const auto inode = [] {
            struct stat status {};
            ::stat(QFile::encodeName(settings::StateFilePath()).constData(), &status);
            return status.st_ino;
        };
        const auto first = inode();
        QVERIFY(settings::Set(Setting::ExplainText, QStringLiteral("same")));
        QCOMPARE(inode(), first);
        QVERIFY(settings::Set(Setting::ExplainText, QStringLiteral("new!")));
        QVERIFY(inode() != first);

        QSaveFile other(settings::StateFilePath());
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("[explain]\ntext=its\n");
        QVERIFY(other.commit());
        QCOMPARE(settings::Get(Setting::ExplainText).toString(), QStringLiteral("its"));
    }

    void valueOfAnotherTypeCountsAsNone() {
        UseFolder(QStringLiteral("typed"));
        WriteFile(settings::StateFilePath(), "[explain]\ngeometry=@Variant(garbage)\n");
        WriteFile(settings::FilePath(), "[music]\non=true, false\n");
        QCOMPARE(settings::Get(Setting::ExplainGeometry).toByteArray(), QByteArray());
        QCOMPARE(settings::GetBool(Setting::MusicOn), true);
    }

    void folderThatCannotBeWrittenKeepsNothingAndStopsNothing() {
        // A regular file where the folder should be: nothing can be made
        // under it, even by root.
        const QString blocker = m_home.filePath(QStringLiteral("blocker"));
        WriteFile(blocker, "not a folder");
        UseFolder(QStringLiteral("blocker/config"));
        QVERIFY(!settings::Set(Setting::MusicOn, false));
        QVERIFY(!QFile::exists(settings::FilePath()));
        QCOMPARE(settings::GetBool(Setting::MusicOn), true);
    }

    // A disk that fills up while a file is written: on a small tmpfs of the
    // test's own (where this test may mount one), and through a write that
    // fails partway (everywhere). Either way the old files stay whole.
    void fullDiskLeavesTheOldFiles_data() {
        QTest::addColumn<bool>("tmpfs");
        QTest::newRow("tmpfs with 8 kB free") << true;
        QTest::newRow("write that fails partway") << false;
    }

    void fullDiskLeavesTheOldFiles() {
        QFETCH(bool, tmpfs);
        const QString disk = UseFolder(QStringLiteral("disk-") + QTest::currentDataTag());
        QDir().mkpath(disk);
        const QByteArray mountPoint = QFile::encodeName(disk);
        if (tmpfs && ::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                             "size=256k,mode=0700") != 0) {
            QSKIP(qPrintable(QStringLiteral("no tmpfs can be mounted here (%1); the write that "
                                            "fails partway stands in for it")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno)))));
        }
        const auto unmount = qScopeGuard([&] {
            settings::UseWriteCall(nullptr);
            if (tmpfs) {
                ::umount2(mountPoint.constData(), MNT_DETACH);
            }
        });
        QVERIFY(settings::Set({{Setting::MusicOn, false},
                               {Setting::ProjectFolder, QStringLiteral("/p")},
                               {Setting::ExplainGeometry, QByteArray("place")},
                               {Setting::ExplainText, QStringLiteral("small")}}));
        const QString folder = QFileInfo(settings::FilePath()).path();
        const QMap<QString, QByteArray> before = Files(folder);

        // 8 kB left: room for a lock and a little, not for 20 kB of text.
        const QString filler = disk + QStringLiteral("/filler");
        if (tmpfs) {
            struct statvfs room {};
            QVERIFY(::statvfs(mountPoint.constData(), &room) == 0);
            const qint64 free = static_cast<qint64>(room.f_bavail) * room.f_frsize;
            WriteFile(filler, QByteArray(free - 8 * 1024, 'x'));
        } else {
            g_room = 4096;
            settings::UseWriteCall(WriteUntilFull);
        }
        const QString pasted(20 * 1024, QLatin1Char('A'));
        QVERIFY(!settings::Set({{Setting::ExplainGeometry, QByteArray("moved")},
                                {Setting::ExplainText, pasted}}));
        QVERIFY(!settings::Set(Setting::ProjectFolder, pasted));
        const QString error = settings::WriteFile(settings::StateFilePath(), pasted.toLatin1());
        QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(ENOSPC))), qPrintable(error));
        QCOMPARE(Files(folder), before);
        QCOMPARE(settings::GetBool(Setting::MusicOn), false);
        QCOMPARE(settings::Get(Setting::ExplainText).toString(), QStringLiteral("small"));

        // Room again: the same text is kept.
        if (tmpfs) {
            QVERIFY(QFile::remove(filler));
        } else {
            settings::UseWriteCall(nullptr);
        }
        QVERIFY(settings::Set(Setting::ExplainText, pasted));
        QCOMPARE(settings::Get(Setting::ExplainText).toString(), pasted);
        QCOMPARE(settings::GetBool(Setting::MusicOn), false);
    }

    // Written through a symbolic link, with the old file's permissions.
    void linkAndPermissionsAreKept() {
        UseFolder(QStringLiteral("linked"));
        const QString real = m_home.filePath(QStringLiteral("dotfiles/Hexmonger.ini"));
        WriteFile(real, "[music]\non=true\n");
        QVERIFY(::chmod(QFile::encodeName(real).constData(), 0640) == 0);
        QDir().mkpath(QFileInfo(settings::FilePath()).path());
        QVERIFY(QFile::link(real, settings::FilePath()));

        QVERIFY(settings::Set(Setting::MusicOn, false));
        QVERIFY(QFileInfo(settings::FilePath()).isSymLink());
        QCOMPARE(ReadFile(real), QByteArray("[music]\non=false\n"));
        struct stat status {};
        QVERIFY(::stat(QFile::encodeName(real).constData(), &status) == 0);
        QCOMPARE(status.st_mode & 07777, 0640u);
    }

    // A FIFO in the file's place is not waited on, nor replaced.
    void fifoIsNeitherReadNorReplaced() {
        UseFolder(QStringLiteral("fifo"));
        QDir().mkpath(QFileInfo(settings::FilePath()).path());
        QVERIFY(::mkfifo(QFile::encodeName(settings::FilePath()).constData(), 0600) == 0);
        QCOMPARE(settings::GetBool(Setting::MusicOn), true);
        QVERIFY(!settings::Set(Setting::MusicOn, false));
        QVERIFY(QFileInfo(settings::FilePath()).exists());
        QVERIFY(!QFileInfo(settings::FilePath()).isFile());
    }
};

}  // namespace hexmonger

QTEST_GUILESS_MAIN(hexmonger::SettingsTest)
#include "SettingsTest.moc"
