#pragma once

// The user's settings, kept from run to run in the XDG config folder
// ($XDG_CONFIG_HOME/Hexmonger/, ~/.config by default), in two files:
// "Hexmonger.ini" holds the preferences, "State.ini" the state of the windows
// (where Explain Codes stood and the text it held), which can be lost without
// losing a preference. Every setting is one row of a table with its file, its
// key and its value when none is kept.
//
// Settings never stand in the way of the work: a file that is missing gives
// the defaults; a file that cannot be read as settings is set aside under the
// name ".bad" beside it, kept for the user, and the run starts from the
// defaults; a file that cannot be written keeps what it held, and the run goes
// on, keeping nothing. A write replaces a file only once the whole of the new
// one is on the disk, so a full disk never costs what was kept before.
// Called from the windows' thread only: no write goes on behind the caller.

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace hexmonger {

enum class Setting {
    MusicOn,          // bool: whether the background music plays
    ExplainGeometry,  // QByteArray: the Explain Codes window's size and place (state)
    ExplainText,      // QString: the text in Explain Codes when the run ended (state)
    ScriptCommands,   // bool: Copy as CCScript writes standard-library commands, not brackets
    ProjectFolder,    // QString: the project folder the game preview takes its fonts from
    PreviewGeometry,  // QByteArray: the Game Preview window's size and place
};

namespace settings {

/** The kept value of `setting`, or its default. */
QVariant Get(Setting setting);
bool GetBool(Setting setting);

/** Keeps `value` for `setting`, written to its file at once. False when it could not be kept. */
bool Set(Setting setting, const QVariant& value);
/** Keeps several values, each file written once. False when any could not be kept. */
bool Set(std::initializer_list<std::pair<Setting, QVariant>> values);

/** The file the preferences are kept in. */
QString FilePath();
/** The file the state of the windows is kept in, beside the preferences. */
QString StateFilePath();

}  // namespace settings
}  // namespace hexmonger
