#pragma once

// The music player whose synthesizer lives in a process of its own, the
// helper program hexmonger-music. FluidSynth, its sound font and the forty
// sound libraries it brings are loaded there, never in the program's own
// process, and they all go when the helper ends: some of those libraries
// (the sound server's client among them) can never be unloaded from a
// process once loaded. The helper is started on the first Play and ended
// when the player goes, so a player that has not played loads nothing.
//
// The player sends the helper what to play over a socket: "play N\n" and the
// N bytes of the piece's file, or "stop\n". The helper ends when the socket
// closes, and when the program's process ends.

#include <string>
#include <string_view>
#include <sys/types.h>

#include "music/MusicPlayer.h"

namespace hexmonger {

/** The helper program's file name; it lies beside the program. */
inline constexpr char kMusicHelperName[] = "hexmonger-music";

class HelperProcessPlayer final : public MusicPlayer {
public:
    /** A player that will start the helper program at `helper` (a path) on its first Play. */
    explicit HelperProcessPlayer(std::string helper);
    /** Ends the helper, if it runs, and returns once it has ended (a few milliseconds). */
    ~HelperProcessPlayer() override;

    HelperProcessPlayer(const HelperProcessPlayer&) = delete;
    HelperProcessPlayer& operator=(const HelperProcessPlayer&) = delete;

    void SetFileName(const std::string& name) override;
    std::string FileName() const override;
    /**
     * Reads the named file now and hands it to the helper, started first when
     * it does not run. A helper that cannot be started leaves the player
     * silent for the rest of the run; nothing is printed. Returns at once.
     */
    void Play() override;
    void Stop() override;

    /** The helper's process id while it runs, else -1. */
    pid_t HelperProcess() const { return m_pid; }

private:
    bool StartHelper();
    void Send(std::string_view message);
    void EndHelper();

    std::string m_helper;
    std::string m_fileName;
    pid_t m_pid = -1;
    int m_socket = -1;
    bool m_failed = false;
};

/**
 * The helper program's work: reads what to play from `input` (the player's
 * socket) and plays it with FluidSynth, until `input` ends or says something
 * else. Returns the program's exit status.
 */
int RunMusicHelper(int input);

}  // namespace hexmonger
