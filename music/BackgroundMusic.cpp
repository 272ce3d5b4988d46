#include "music/BackgroundMusic.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>
#include <utility>

namespace hexmonger {

namespace fs = std::filesystem;

bool IsMusicFilePresent(const fs::path& folder, std::string_view name) {
    // The directory is listed rather than the name looked up, so that a file
    // whose name differs only in case never counts, whatever the file system.
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        if (entries->path().filename().native() != name) {
            continue;
        }
        std::error_code statusError;
        return entries->is_regular_file(statusError);
    }
    return false;
}

bool RenameWithoutReplacing(const fs::path& folder, std::string_view from, std::string_view to) {
    const std::string source = (folder / from).native();
    const std::string target = (folder / to).native();

    // One atomic step that refuses to replace an existing target.
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return false;  // a taken target (EEXIST), a missing source, no permission...
    }

    // A file system without that flag: a hard link fails on a taken name too.
    if (link(source.c_str(), target.c_str()) == 0) {
        if (unlink(source.c_str()) == 0) {
            return true;
        }
        unlink(target.c_str());  // keep the file under its old name only
        return false;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP && errno != EXDEV) {
        return false;
    }

    // A file system without hard links either: check, then rename. The short
    // window between the two steps is the best such a file system allows.
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error)) || error) {
        return false;
    }
    fs::rename(source, target, error);
    return !error;
}

BackgroundMusic::BackgroundMusic(MusicPlayer& player, fs::path workingDir, bool on)
    : m_player(&player), m_workingDir(std::move(workingDir)), m_on(on) {}

void BackgroundMusic::Start() {
    m_hackerMusic = false;
    if (m_on) {
        PlayPiece(kNormalMusic);
    }
}

bool BackgroundMusic::SwitchPiece() {
    // While the music plays, the piece the player has decides: anything but
    // exactly the normal music's name switches to the normal music.
    m_hackerMusic = m_on ? m_player->FileName() == kNormalMusic.playing : !m_hackerMusic;
    if (m_on) {
        m_player->Stop();
        PlayPiece(ChosenPiece());
    }
    return m_hackerMusic;
}

void BackgroundMusic::PutAway() {
    m_player->Stop();
    m_player->SetFileName("");
    RenameWithoutReplacing(m_workingDir, kNormalMusic.playing, kNormalMusic.resting);
}

void BackgroundMusic::SetOn(bool on) {
    if (on == m_on) {
        return;
    }
    m_on = on;
    if (on) {
        PlayPiece(ChosenPiece());
        return;
    }
    const MusicPiece& piece = ChosenPiece();
    m_player->Stop();
    m_player->SetFileName("");
    RenameWithoutReplacing(m_workingDir, piece.playing, piece.resting);
}

void BackgroundMusic::UsePlayer(MusicPlayer& player) {
    m_player = &player;
}

void BackgroundMusic::PlayPiece(const MusicPiece& piece) {
    if (IsMusicFilePresent(m_workingDir, piece.resting)) {
        RenameWithoutReplacing(m_workingDir, piece.resting, piece.playing);
    }
    m_player->SetFileName(std::string(piece.playing));
    m_player->Play();
}

}  // namespace hexmonger
