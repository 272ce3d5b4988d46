#include "ui/settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <algorithm>
#include <map>

#include "ui/settings/IniText.h"
#include "ui/settings/SettingsFile.h"

namespace hexmonger::settings {

namespace {

enum class File { Preferences, State };

struct SettingRow {
    Setting setting;
    File file;
    const char* key;
    QVariant fallback;
};

const SettingRow kSettings[] = {
    {Setting::MusicOn, File::Preferences, "music/on", true},
    {Setting::ExplainGeometry, File::State, "explain/geometry", QByteArray()},
    {Setting::ExplainText, File::State, "explain/text", QString()},
    {Setting::ScriptCommands, File::Preferences, "ccscript/commands", false},
    {Setting::ProjectFolder, File::Preferences, "preview/project", QString()},
    {Setting::PreviewGeometry, File::State, "preview/geometry", QByteArray()},
};

const SettingRow& Row(Setting setting) {
    for (const SettingRow& row : kSettings) {
        if (row.setting == setting) {
            return row;
        }
    }
    Q_UNREACHABLE();
}

QString Key(const SettingRow& row) {
    return QString::fromLatin1(row.key);
}

// QSettings knows where the user's settings live (and lets tests move them
// with QSettings::setPath). It is asked through a format of its own, whose
// files are named so that none is ever there: QSettings opens any file it
// finds, and a FIFO in the settings' place would hold it up for good.
bool ReadNothing(QIODevice&, QSettings::SettingsMap&) {
    return true;
}
bool WriteNothing(QIODevice&, const QSettings::SettingsMap&) {
    return false;
}

QString Folder() {
    static const QSettings::Format where =
        QSettings::registerFormat(QStringLiteral("where"), ReadNothing, WriteNothing);
    return QFileInfo(QSettings(where, QSettings::UserScope, QStringLiteral("Hexmonger"),
                               QStringLiteral("Hexmonger"))
                         .fileName())
        .path();
}

QString PathOf(File file) {
    return file == File::Preferences ? FilePath() : StateFilePath();
}

struct Loaded {
    IniText text;
    bool writable = true;  // false: a file is there that could not be read, and must stay
};

// The text last read or written of each file, with the version of the file
// it was: a long state file is neither read again nor written again unchanged.
struct Known {
    FileVersion version;
    IniText text;
};

std::map<QString, Known>& KnownFiles() {
    static std::map<QString, Known> known;
    return known;
}

// A file's settings. One that is not settings is set aside for the user and
// reads as none.
Loaded Load(File file) {
    const QString path = PathOf(file);
    const auto known = KnownFiles().find(path);
    if (known != KnownFiles().end() && VersionOf(path) == known->second.version) {
        return {known->second.text, true};
    }
    const FileRead read = ReadFile(path);
    if (read.status == FileRead::Missing) {
        return {};
    }
    if (read.status == FileRead::Failed) {
        return {IniText(), false};
    }
    if (read.status == FileRead::Read) {
        if (std::optional<IniText> text = IniText::Parse(read.bytes)) {
            KnownFiles()[path] = {read.version, *text};
            return {std::move(*text), true};
        }
    }
    return {IniText(), SetAside(path)};
}

bool Write(File file, const Loaded& loaded) {
    if (!loaded.writable) {
        return false;
    }
    const QString path = PathOf(file);
    const QByteArray bytes = loaded.text.Bytes();
    const auto known = KnownFiles().find(path);
    if (known != KnownFiles().end() && VersionOf(path) == known->second.version &&
        known->second.text.Bytes() == bytes) {
        return true;  // already so on the disk
    }
    FileVersion written;
    if (!WriteFile(path, bytes, &written).isEmpty()) {
        return false;
    }
    KnownFiles()[path] = {written, loaded.text};
    return true;
}

bool HoldsState(const IniText& preferences) {
    return std::any_of(std::begin(kSettings), std::end(kSettings), [&](const SettingRow& row) {
        return row.file == File::State && preferences.Value(Key(row));
    });
}

// Takes the state's keys out of the preferences and writes them.
void LeaveOnlyPreferences(Loaded& preferences) {
    for (const SettingRow& row : kSettings) {
        if (row.file == File::State) {
            preferences.text.Remove(Key(row));
        }
    }
    Write(File::Preferences, preferences);
}

// Before the two files, the state was kept in the preferences file. It
// moves to the state file (the preferences' copy is the newer, should both
// hold it), and leaves the preferences only once the state file is written;
// until then it is read where it stands.
void MoveStateOut(Loaded& preferences) {
    if (!HoldsState(preferences.text)) {
        return;
    }
    Loaded state = Load(File::State);
    for (const SettingRow& row : kSettings) {
        if (row.file == File::State) {
            if (const std::optional<QByteArray> value = preferences.text.Value(Key(row))) {
                state.text.Set(Key(row), *value);
            }
        }
    }
    if (Write(File::State, state)) {
        LeaveOnlyPreferences(preferences);
    }
}

// One change at a time among running copies of the program: the lock file
// is the one QSettings takes for the same file, so earlier versions wait too.
class ChangeLock {
public:
    ChangeLock() : m_lock(FilePath() + QStringLiteral(".lock")) {
        m_held = QDir().mkpath(Folder()) && m_lock.tryLock(kWaitMs);
    }
    bool Held() const { return m_held; }

private:
    static constexpr int kWaitMs = 2000;
    QLockFile m_lock;
    bool m_held = false;
};

}  // namespace

QVariant Get(Setting setting) {
    const SettingRow& row = Row(setting);
    Loaded preferences = Load(File::Preferences);
    if (HoldsState(preferences.text)) {
        ChangeLock lock;
        if (lock.Held()) {
            preferences = Load(File::Preferences);
            MoveStateOut(preferences);
        }
    }
    // A state key still in the preferences has not moved yet: it is the newest.
    std::optional<QByteArray> kept = preferences.text.Value(Key(row));
    if (!kept && row.file == File::State) {
        kept = Load(File::State).text.Value(Key(row));
    }
    if (!kept) {
        return row.fallback;
    }
    // A value of another type, written by hand, counts as none.
    const QVariant value = Decode(*kept);
    return value.isValid() && value.canConvert(row.fallback.metaType()) ? value : row.fallback;
}

bool GetBool(Setting setting) {
    return Get(setting).toBool();
}

bool Set(Setting setting, const QVariant& value) {
    return Set({{setting, value}});
}

bool Set(std::initializer_list<std::pair<Setting, QVariant>> values) {
    ChangeLock lock;
    if (!lock.Held()) {
        return false;
    }
    Loaded preferences = Load(File::Preferences);
    MoveStateOut(preferences);
    bool kept = true;
    for (const File file : {File::Preferences, File::State}) {
        const auto inFile = [file](const auto& value) { return Row(value.first).file == file; };
        if (std::none_of(values.begin(), values.end(), inFile)) {
            continue;
        }
        Loaded loaded = file == File::Preferences ? preferences : Load(file);
        for (const auto& [setting, value] : values) {
            if (Row(setting).file == file) {
                loaded.text.Set(Key(Row(setting)), Encode(value));
            }
        }
        const bool written = Write(file, loaded);
        kept = kept && written;
        if (file == File::Preferences) {
            preferences = std::move(loaded);
        } else if (written && HoldsState(preferences.text)) {
            // The state the preferences still hold would hide what was just kept.
            LeaveOnlyPreferences(preferences);
        }
    }
    return kept;
}

QString FilePath() {
    return Folder() + QStringLiteral("/Hexmonger.ini");
}

QString StateFilePath() {
    return Folder() + QStringLiteral("/State.ini");
}

}  // namespace hexmonger::settings
