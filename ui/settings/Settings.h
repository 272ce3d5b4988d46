#pragma once

// The user's settings, kept from run to run in the XDG config folder
// ($XDG_CONFIG_HOME/Hexmonger/Hexmonger.ini, ~/.config by default). Every
// setting is one row of a table with its key and its value when none is kept.
//
// Settings never stand in the way of the work: a file that is missing gives
// the defaults; a file that cannot be read as settings is set aside under the
// name ".bad" beside it, kept for the user, and the run starts from the
// defaults; a folder that cannot be written keeps nothing, silently.

#include <QVariant>

namespace hexmonger {

enum class Setting {
    MusicOn,          // bool: whether the background music plays
    ExplainGeometry,  // QByteArray: the Explain Codes window's size and place
    ExplainText,      // QString: the text in Explain Codes when the run ended
    ScriptCommands,   // bool: Copy as CCScript writes standard-library commands, not brackets
    ProjectFolder,    // QString: the project folder the game preview takes its fonts from
    PreviewGeometry,  // QByteArray: the Game Preview window's size and place
};

namespace settings {

/** The kept value of `setting`, or its default. */
QVariant Get(Setting setting);
bool GetBool(Setting setting);

/** Keeps `value` for `setting`; written to the file at once. */
void Set(Setting setting, const QVariant& value);

/** The file the settings are kept in. */
QString FilePath();

}  // namespace settings
}  // namespace hexmonger
