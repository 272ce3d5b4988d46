#pragma once

// The invisible media player of the main window: it takes a file by name and
// plays it in the background. The music logic needs nothing else from it.

#include <string>

namespace hexmonger {

class MusicPlayer {
public:
    virtual ~MusicPlayer() = default;

    /**
     * Names the file to play, relative to the working directory; "" releases
     * the file. Whatever was playing stops: the player has taken another file.
     * Never fails; a file that is missing or cannot be played is found out by Play.
     */
    virtual void SetFileName(const std::string& name) = 0;

    /** Exactly the text last given to SetFileName ("" before the first). */
    virtual std::string FileName() const = 0;

    /**
     * Plays the named file from its beginning, over and over until Stop.
     * A missing or unplayable file plays nothing, silently.
     */
    virtual void Play() = 0;

    /** Ends the playing at once; nothing happens when nothing plays. */
    virtual void Stop() = 0;
};

}  // namespace hexmonger
