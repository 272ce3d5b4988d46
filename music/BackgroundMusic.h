#pragma once

// The background music's pieces and their files. Each piece lies in the
// working directory under its resting name while the program is not running
// and is given its playing name while it plays.

#include <filesystem>
#include <string_view>

#include "music/MusicPlayer.h"

namespace hexmonger {

struct MusicPiece {
    std::string_view playing;  // the name the player opens
    std::string_view resting;  // the name it lies under between runs
};

/** The normal background music. */
inline constexpr MusicPiece kNormalMusic{"Choices.mid", "Choices.zub"};
/** The Hacker Music, unlocked by the secrets file. */
inline constexpr MusicPiece kHackerMusic{"Tklog.mid", "Tklog.zub"};

/**
 * Whether `folder` lists a regular file named exactly `name`, in the same case
 * (a symbolic link counts when it leads to a regular file). False when the
 * folder cannot be listed.
 */
bool IsMusicFilePresent(const std::filesystem::path& folder, std::string_view name);

/**
 * Renames `from` to `to` inside `folder` without ever replacing a file: true
 * when renamed; false, with nothing changed, when `to` is taken, `from` is
 * missing or the rename cannot be done.
 */
bool RenameWithoutReplacing(const std::filesystem::path& folder, std::string_view from,
                            std::string_view to);

/**
 * Starts, switches and puts away the background music, and turns it off and
 * on. Free of any window system: the main window calls it from its handlers
 * and shows the check marks. No step reports a failure; a file that cannot be
 * renamed or played leaves the program running without music.
 *
 * While the music is off the player is given no file and nothing plays, so a
 * player that loads its synthesizer on its first Play loads nothing; the
 * pieces' files keep their resting names.
 */
class BackgroundMusic {
public:
    /** `workingDir` is where the music files lie; the player opens them by bare name. */
    explicit BackgroundMusic(MusicPlayer& player, std::filesystem::path workingDir = ".",
                             bool on = true);

    /** At load: gives "Choices.zub" its playing name if present, then plays "Choices.mid". */
    void Start();

    /**
     * The "Hac&ker Music" switch: from the normal music to the Hacker Music and
     * back. Returns whether the Hacker Music is now the chosen piece (the item's
     * check mark). While the music is off, only the choice changes: the chosen
     * piece plays once the music is turned on.
     */
    bool SwitchPiece();

    /**
     * At quit: stops, releases the file and gives "Choices.mid" back its resting
     * name. "Tklog.mid" keeps its playing name. The caller then ends the program.
     */
    void PutAway();

    /**
     * Off: stops, releases the file and gives the chosen piece back its resting
     * name. On: plays the chosen piece from its beginning.
     */
    void SetOn(bool on);
    bool IsOn() const { return m_on; }

    /**
     * Hands the music to another player, while it is off (a fresh player that
     * has loaded nothing, in place of one that played). The old one may then go.
     */
    void UsePlayer(MusicPlayer& player);

private:
    const MusicPiece& ChosenPiece() const { return m_hackerMusic ? kHackerMusic : kNormalMusic; }
    void PlayPiece(const MusicPiece& piece);

    MusicPlayer* m_player;
    std::filesystem::path m_workingDir;
    bool m_on;
    bool m_hackerMusic = false;
};

}  // namespace hexmonger
