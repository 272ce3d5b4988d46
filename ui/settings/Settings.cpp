#include "ui/settings/Settings.h"

#include <QFile>
#include <QSettings>
#include <QString>

namespace hexmonger::settings {

namespace {

struct SettingRow {
    Setting setting;
    const char* key;
    QVariant fallback;
};

const SettingRow kSettings[] = {
    {Setting::MusicOn, "music/on", true},
    {Setting::ExplainGeometry, "explain/geometry", QByteArray()},
    {Setting::ExplainText, "explain/text", QString()},
    {Setting::ScriptCommands, "ccscript/commands", false},
    {Setting::ProjectFolder, "preview/project", QString()},
    {Setting::PreviewGeometry, "preview/geometry", QByteArray()},
};

const SettingRow& Row(Setting setting) {
    for (const SettingRow& row : kSettings) {
        if (row.setting == setting) {
            return row;
        }
    }
    Q_UNREACHABLE();
}

QSettings Store() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Hexmonger"),
                     QStringLiteral("Hexmonger"));
}

/**
 * A file that does not read as settings would be written over by the next
 * change and lost: it is moved aside, under the first free name of
 * ".bad", ".bad.2", ..., before anything is read or kept.
 */
void SetAsideUnreadableFile() {
    QSettings store = Store();
    if (store.status() != QSettings::FormatError) {
        return;
    }
    const QString path = store.fileName();
    QString aside = path + QStringLiteral(".bad");
    for (int n = 2; QFile::exists(aside) && n < 100; ++n) {
        aside = path + QStringLiteral(".bad.") + QString::number(n);
    }
    QFile::rename(path, aside);
}

}  // namespace

QVariant Get(Setting setting) {
    SetAsideUnreadableFile();
    const SettingRow& row = Row(setting);
    QSettings store = Store();
    const QVariant value = store.value(QString::fromLatin1(row.key), row.fallback);
    // A value of another type, written by hand, counts as none.
    return value.canConvert(row.fallback.metaType()) ? value : row.fallback;
}

bool GetBool(Setting setting) {
    return Get(setting).toBool();
}

void Set(Setting setting, const QVariant& value) {
    SetAsideUnreadableFile();
    QSettings store = Store();
    store.setValue(QString::fromLatin1(Row(setting).key), value);
    store.sync();
}

QString FilePath() {
    return Store().fileName();
}

}  // namespace hexmonger::settings
