// The main window over a "Secrets.ini" it cannot use: a directory, a symbolic
// link or a named pipe in its place, a read-only file, a read-only working folder, a
// file-size limit that makes every write fail, and the file held by another
// run. Each start says so once, in the exact words, reveals nothing, and the
// window keeps working; the award write that follows fails with its own
// message and reveals Thank You Mode for the run. Not one byte of any file in
// the folder changes.

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstring>
#include <optional>

#include "ModalDriver.h"
#include "SilentPlayer.h"
#include "tests/support/ModesHold.h"
#include "tests/ui/dialogs/MessageCatcher.h"
#include "ui/main/MainForm.h"

using namespace hexmonger;
using hexmonger::testkit::MessageCatcher;
using hexmonger::testkit::ModesHold;
using hexmonger::testkit::SilentPlayer;

namespace {

enum class Fault {
    Directory,
    SymbolicLink,
    NamedPipe,
    ReadOnlyFile,
    ReadOnlyFolder,
    FileSizeLimit,
    Held
};

/** While this lives, no file of this process may grow past 0 bytes. */
class NoFileMayGrow {
public:
    NoFileMayGrow() {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit none = m_previous;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
        // A write past the limit would otherwise end the test program itself.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~NoFileMayGrow() {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    NoFileMayGrow(const NoFileMayGrow&) = delete;
    NoFileMayGrow& operator=(const NoFileMayGrow&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
};

/** Holds the exclusive lock on a file, as another run of the program would. */
class HeldLock {
public:
    explicit HeldLock(const QString& file)
        : m_fd(::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC)) {}
    ~HeldLock() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;
    bool Held() const { return m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0; }

private:
    int m_fd;
};

/**
 * A record file with both unlocks, 1000 launches counted and bytes past slot
 * 5 that nothing reads: what a fault must neither reveal nor shrink.
 */
QByteArray MarkedRecord() {
    QByteArray bytes(700, '~');
    bytes.replace(2 * 128 + 18, 5, "8026 ");
    bytes.replace(3 * 128 + 18, 5, ":)Wow");
    bytes[4 * 128 + 23] = '\xe8';
    bytes[4 * 128 + 24] = '\x03';
    return bytes;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

/**
 * Every entry under a folder: the bytes of files, the targets of links,
 * "<dir>" for folders and "<special>" for anything else (never opened).
 */
QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        const QString name = QDir(folder).relativeFilePath(info.filePath());
        if (info.isSymLink()) {
            entries[name] = "<link to " + QFile::encodeName(info.symLinkTarget()) + ">";
        } else if (info.isDir()) {
            entries[name] = "<dir>";
        } else if (!info.isFile()) {
            entries[name] = "<special>";
        } else {
            QFile file(info.filePath());
            entries[name] = file.open(QIODevice::ReadOnly) ? file.readAll() : "<unreadable>";
        }
    }
    return entries;
}

/** The system's reason for an error number. */
QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

QString Unusable(const QString& reason) {
    return QStringLiteral("Secrets.ini could not be used: ") + reason +
           QStringLiteral(". Hexmonger runs on, but nothing is recorded this time.");
}

QString NotUpdated(const QString& reason) {
    return QStringLiteral("Secrets.ini could not be updated: ") + reason + QStringLiteral(".");
}

const QString kCopied = QString::fromLatin1(kCopiedMessage.data(), kCopiedMessage.size());
const QString kAward = QString::fromLatin1(kAwardMessage.data(), kAwardMessage.size());

}  // namespace

Q_DECLARE_METATYPE(Fault)

class MainFormFaultsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<MainForm> m_form;

    QString Path(const char* name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    bool Revealed(const char* item) const { return m_form->findChild<QAction*>(item)->isVisible(); }
    bool SecretsMenuShows() const {
        return m_form->findChild<QMenu*>("Secrety")->menuAction()->isVisible();
    }

    /** One code and five copies, the fifth earning the award; returns the messages shown. */
    QStringList BuildACodeAndCopyFiveTimes() {
        MessageCatcher messages;
        m_form->Comman3_Click();
        m_form->EnterCode("1D 0E FF 50 ");
        m_form->Comman17_Click();
        for (int copy = 1; copy <= 5; ++copy) {
            m_form->Comman12_Click();
        }
        return messages.Texts();
    }
    QString FirstEntry() const { return QString::fromStdString(m_form->Block().Slot(1)); }

private slots:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Open to nobody, for the tests that act as that user.
        QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner |
                                                         QFile::ExeOwner | QFile::ReadOther |
                                                         QFile::ExeOther | QFile::ReadGroup |
                                                         QFile::ExeGroup));
    }

    void cleanup() {
        m_form.reset();
        QFile::setPermissions(m_dir->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(testkit::TakeModalMisses(), 0);
    }

    void aStartFaultIsToldOnceAndNothingIsLost_data() {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a directory in its place") << Fault::Directory << Reason(EISDIR);
        QTest::newRow("a symbolic link in its place")
            << Fault::SymbolicLink << QStringLiteral("Is a symbolic link");
        QTest::newRow("a named pipe in its place") << Fault::NamedPipe << Reason(ESPIPE);
        QTest::newRow("the file read-only") << Fault::ReadOnlyFile << Reason(EACCES);
        QTest::newRow("the working folder read-only") << Fault::ReadOnlyFolder << Reason(EACCES);
        QTest::newRow("a file-size limit of 0") << Fault::FileSizeLimit << Reason(EFBIG);
        QTest::newRow("held by another run") << Fault::Held << Reason(EWOULDBLOCK);
    }

    void aStartFaultIsToldOnceAndNothingIsLost() {
        QFETCH(Fault, fault);
        QFETCH(QString, reason);
        const QString secrets = Path("Secrets.ini");
        switch (fault) {
            case Fault::Directory:
                QVERIFY(QDir(m_dir->path()).mkdir("Secrets.ini"));
                QVERIFY(WriteFile(secrets + "/keep.txt", "not the record"));
                break;
            case Fault::SymbolicLink:
                QVERIFY(WriteFile(Path("Elsewhere.ini"), MarkedRecord()));
                QVERIFY(QFile::link("Elsewhere.ini", secrets));
                break;
            case Fault::NamedPipe:
                QCOMPARE(::mkfifo(QFile::encodeName(secrets).constData(), 0644), 0);
                break;
            case Fault::ReadOnlyFile:
                QVERIFY(WriteFile(secrets, MarkedRecord()));
                QVERIFY(QFile::setPermissions(
                    secrets, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
                break;
            case Fault::ReadOnlyFolder:
                QVERIFY(QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner |
                                                                 QFile::ReadOther |
                                                                 QFile::ExeOther));
                break;
            case Fault::FileSizeLimit:
            case Fault::Held:
                QVERIFY(WriteFile(secrets, MarkedRecord()));
                break;
        }
        const QMap<QString, QByteArray> before = Snapshot(m_dir->path());

        QStringList atStart, afterCopies;
        {
            const bool readOnly = fault == Fault::ReadOnlyFile || fault == Fault::ReadOnlyFolder;
            std::optional<ModesHold> modes;
            if (readOnly) {
                modes.emplace();
                if (!modes->Holds()) {
                    QSKIP("cannot act as an unprivileged user here");
                }
            }
            std::optional<NoFileMayGrow> limit;
            if (fault == Fault::FileSizeLimit) {
                limit.emplace();
            }
            std::optional<HeldLock> lock;
            if (fault == Fault::Held) {
                lock.emplace(secrets);
                QVERIFY(lock->Held());
            }

            m_form = std::make_unique<MainForm>(m_dir->path().toStdString(),
                                                std::make_unique<SilentPlayer>());
            {
                MessageCatcher messages;
                m_form->Form_Load();
                atStart = messages.Texts();
            }
            QVERIFY(!SecretsMenuShows());
            QVERIFY(!Revealed("Thanks"));
            QVERIFY(!Revealed("Haxor"));
            afterCopies = BuildACodeAndCopyFiveTimes();
        }

        QCOMPARE(atStart, QStringList{Unusable(reason)});
        QCOMPARE(FirstEntry(), "[1D 0E FF 50]");  // the window kept working
        QCOMPARE(afterCopies,
                 (QStringList{kCopied, kCopied, kCopied, kCopied, kAward, NotUpdated(reason)}));
        // Thank You Mode is revealed for this run all the same.
        QVERIFY(SecretsMenuShows());
        QVERIFY(Revealed("Thanks"));
        QVERIFY(!Revealed("Haxor"));
        QCOMPARE(Snapshot(m_dir->path()), before);
    }

    // The trigger is read before the write that fails: its message comes, then
    // the one saying the file could not be used, and nothing is revealed.
    void theTriggerBeforeAFailingWrite() {
        QByteArray record(128, '\0');
        record.replace(18, 5, "Qz   ");
        QVERIFY(WriteFile(Path("Secrets.ini"), record));
        const QMap<QString, QByteArray> before = Snapshot(m_dir->path());
        QStringList atStart;
        {
            NoFileMayGrow limit;
            m_form = std::make_unique<MainForm>(m_dir->path().toStdString(),
                                                std::make_unique<SilentPlayer>());
            MessageCatcher messages;
            m_form->Form_Load();
            atStart = messages.Texts();
        }
        QCOMPARE(atStart,
                 (QStringList{QString::fromLatin1(kTriggerMessage.data(), kTriggerMessage.size()),
                              Unusable(Reason(EFBIG))}));
        QVERIFY(!SecretsMenuShows());
        QCOMPARE(Snapshot(m_dir->path()), before);
    }

    // A start that could record, then a file made read-only during the run.
    void theAwardWriteFailsAfterAGoodStart() {
        m_form = std::make_unique<MainForm>(m_dir->path().toStdString(),
                                            std::make_unique<SilentPlayer>());
        {
            MessageCatcher messages;
            m_form->Form_Load();
            QCOMPARE(messages.Texts(), QStringList());
        }
        const QString secrets = Path("Secrets.ini");
        QVERIFY(QFile::setPermissions(secrets, QFile::ReadOwner | QFile::ReadOther));
        const QMap<QString, QByteArray> before = Snapshot(m_dir->path());
        QCOMPARE(before.value("Secrets.ini").size(), 5 * 128);

        QStringList messages;
        {
            ModesHold modes;
            if (!modes.Holds()) {
                QSKIP("cannot act as an unprivileged user here");
            }
            messages = BuildACodeAndCopyFiveTimes();
        }
        QCOMPARE(messages, (QStringList{kCopied, kCopied, kCopied, kCopied, kAward,
                                        NotUpdated(Reason(EACCES))}));
        QVERIFY(Revealed("Thanks"));
        QCOMPARE(Snapshot(m_dir->path()), before);
    }
};

QTEST_MAIN(MainFormFaultsTest)
#include "MainFormFaultsTest.moc"
