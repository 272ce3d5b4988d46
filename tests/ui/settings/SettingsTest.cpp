#include "ui/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace hexmonger {

// Each case points the settings at a folder of its own, as a user's
// $XDG_CONFIG_HOME would be.
class SettingsTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_home;

    void UseFolder(const QString& folder) {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
    }

    static void WriteFile(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private slots:
    void missingFileGivesTheDefaults() {
        UseFolder(m_home.filePath(QStringLiteral("missing")));
        QCOMPARE(settings::GetBool(Setting::MusicOn), true);
        QCOMPARE(settings::Get(Setting::ExplainText).toString(), QString());
        QVERIFY(!QFile::exists(settings::FilePath()));
    }

    void keptValuesAreReadBack() {
        UseFolder(m_home.filePath(QStringLiteral("kept")));
        settings::Set(Setting::MusicOn, false);
        settings::Set(Setting::ExplainText, QStringLiteral("[1D 0E FF 50]\nnext"));
        QVERIFY(settings::FilePath().startsWith(m_home.filePath(QStringLiteral("kept"))));
        QVERIFY(QFile::exists(settings::FilePath()));

        // A later run reads the file afresh.
        QSettings again(settings::FilePath(), QSettings::IniFormat);
        QCOMPARE(again.value(QStringLiteral("music/on")).toBool(), false);
        QCOMPARE(settings::GetBool(Setting::MusicOn), false);
        QCOMPARE(settings::Get(Setting::ExplainText).toString(),
                 QStringLiteral("[1D 0E FF 50]\nnext"));
    }

    void unreadableFileIsSetAsideAndTheDefaultsHold() {
        const QString folder = m_home.filePath(QStringLiteral("corrupt"));
        UseFolder(folder);
        const QString path = settings::FilePath();
        const QByteArray garbage("[music\nthis is not = a settings file\n\x01\x02[[[=\n", 40);
        WriteFile(path, garbage);

        QCOMPARE(settings::GetBool(Setting::MusicOn), true);
        settings::Set(Setting::MusicOn, false);
        QCOMPARE(settings::GetBool(Setting::MusicOn), false);

        // What the user had is kept beside the new file, byte for byte.
        QFile aside(path + QStringLiteral(".bad"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), garbage);
    }

    void valueOfAnotherTypeCountsAsNone() {
        UseFolder(m_home.filePath(QStringLiteral("typed")));
        WriteFile(settings::FilePath(), "[explain]\ngeometry=@Variant(garbage)\n");
        QCOMPARE(settings::Get(Setting::ExplainGeometry).toByteArray(), QByteArray());
    }

    void folderThatCannotBeWrittenKeepsNothingAndStopsNothing() {
        // A regular file where the folder should be: nothing can be made
        // under it, even by root.
        const QString blocker = m_home.filePath(QStringLiteral("blocker"));
        WriteFile(blocker, "not a folder");
        UseFolder(blocker + QStringLiteral("/config"));
        settings::Set(Setting::MusicOn, false);
        QVERIFY(!QFile::exists(settings::FilePath()));
        QCOMPARE(settings::GetBool(Setting::MusicOn), true);
    }
};

}  // namespace hexmonger

QTEST_GUILESS_MAIN(hexmonger::SettingsTest)
#include "SettingsTest.moc"
