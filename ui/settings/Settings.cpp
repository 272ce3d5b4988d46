#include "ui/settings/Settings.h"

#include <QFile>
#include <QSettings>
#include <QString>
#include <utility>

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
    {Setting::ProjectFolder, "preview/project", QString()},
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
 * change and lost: it is moved aside once, before anything is kept.
 */
void SetAsideUnreadableFile() {
    static bool checked = false;
    if (std::exchange(checked, true)) {
        return;
    }
    QSettings store = Store();
    if (store.status() != QSettings::FormatError) {
        return;
    }
    const QString path = store.fileName();
    const QString aside = path + QStringLiteral(".bad");
    QFile::remove(aside);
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
