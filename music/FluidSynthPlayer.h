#pragma once

// The music player on FluidSynth with a General MIDI sound font. All the work
// of the synthesizer (loading FluidSynth and the sound font, opening the sound
// output, starting and stopping a piece) happens on a thread of the player's
// own, so no call made from the user-interface thread waits for it.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "music/MusicPlayer.h"

namespace hexmonger {

/** Debian's General MIDI sound font (package timgm6mb-soundfont). */
inline constexpr char kDefaultSoundFont[] = "/usr/share/sounds/sf2/TimGM6mb.sf2";

/** Far beyond any background piece; a larger file is not taken for music. */
inline constexpr std::size_t kLargestPieceBytes = 16 * 1024 * 1024;

/**
 * The bytes of a piece's file, read now; empty when the file is missing,
 * cannot be read, is empty or is far too large to be music.
 */
std::vector<char> ReadPieceFile(const std::string& name);

class FluidSynthPlayer final : public MusicPlayer {
public:
    /**
     * A player that will take its instruments from `soundFont`. Cheap: the
     * sound font is loaded in the background on the first Play, and only the
     * instruments the piece can select (the whole sound font for a piece or
     * a sound font that cannot be cut down). A sound font that is missing or
     * unusable leaves the player silent; nothing is printed.
     */
    explicit FluidSynthPlayer(std::string soundFont = kDefaultSoundFont);
    /**
     * Tells the player's thread to stop the music and let go of FluidSynth,
     * and returns at once, whatever the thread is doing: loading FluidSynth
     * or the sound font included. The thread winds down in its own time; a
     * process that exits the normal way waits for that, for up to five
     * seconds, a process that ends with _Exit does not.
     */
    ~FluidSynthPlayer() override;

    FluidSynthPlayer(const FluidSynthPlayer&) = delete;
    FluidSynthPlayer& operator=(const FluidSynthPlayer&) = delete;

    void SetFileName(const std::string& name) override;
    std::string FileName() const override;
    /**
     * Reads the named file now and hands it to the player's thread, which
     * plays it in a loop. Sound goes to the sound server or sound card where
     * there is one and otherwise to a null sink, so that playing goes on
     * exactly as with sound; as nobody hears the null sink, it gets a cheap
     * rendering (8 kHz, no reverb or chorus). FluidSynth itself is loaded by
     * the player's thread on the first Play, after a pause of 300 ms that
     * leaves the main window's first drawing alone. Returns at once.
     */
    void Play() override;
    /**
     * Plays a piece given as the bytes of its file, as Play plays the named
     * file; the file name is left as it is. Returns at once.
     */
    void PlayPiece(std::vector<char> piece);
    /** Returns at once; the player's thread silences the piece right away. */
    void Stop() override;

    /**
     * Waits until the player's thread has carried out every call made so far.
     * Returns false if that has not happened within `timeout`.
     */
    bool Settle(std::chrono::milliseconds timeout) const;

    /**
     * Whether a piece is being played now: false while stopped, before it has
     * started and for a file that cannot be played.
     */
    bool IsPlaying() const;

    /** Where the playing piece is, in MIDI ticks from its beginning; 0 when nothing plays. */
    int Position() const;

private:
    class Worker;
    std::string m_fileName;
    std::shared_ptr<Worker> m_worker;
};

}  // namespace hexmonger
