#include "music/HelperProcessPlayer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "music/FluidSynthPlayer.h"

extern char** environ;

namespace hexmonger {

namespace {

// A helper that stops reading would otherwise hold the program in a send.
constexpr int kSendTimeoutMs = 1000;

}  // namespace

HelperProcessPlayer::HelperProcessPlayer(std::string helper) : m_helper(std::move(helper)) {}

HelperProcessPlayer::~HelperProcessPlayer() {
    EndHelper();
}

void HelperProcessPlayer::SetFileName(const std::string& name) {
    m_fileName = name;
    Stop();
}

std::string HelperProcessPlayer::FileName() const {
    return m_fileName;
}

void HelperProcessPlayer::Play() {
    const std::vector<char> piece = ReadPieceFile(m_fileName);
    if (piece.empty()) {
        Stop();  // a missing or unplayable file plays nothing
        return;
    }
    if (!StartHelper()) {
        return;
    }
    std::string message = "play " + std::to_string(piece.size()) + "\n";
    message.append(piece.begin(), piece.end());
    Send(message);
}

void HelperProcessPlayer::Stop() {
    if (m_pid > 0) {
        Send("stop\n");
    }
}

bool HelperProcessPlayer::StartHelper() {
    if (m_pid > 0 || m_failed) {
        return m_pid > 0;
    }
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        m_failed = true;
        return false;
    }
    // The helper reads its end as its standard input; the dup2 leaves that
    // one open across exec, while every other descriptor closes.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    char* argv[] = {m_helper.data(), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, m_helper.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(ends[1]);
    if (failed != 0) {
        close(ends[0]);
        m_failed = true;  // no helper: the run stays silent
        return false;
    }
    const timeval timeout{kSendTimeoutMs / 1000, (kSendTimeoutMs % 1000) * 1000};
    setsockopt(ends[0], SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    m_pid = pid;
    m_socket = ends[0];
    return true;
}

void HelperProcessPlayer::Send(std::string_view message) {
    while (!message.empty()) {
        const ssize_t sent = send(m_socket, message.data(), message.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            // The helper has gone or stopped listening: it ends, and the
            // next Play starts another.
            EndHelper();
            return;
        }
        message.remove_prefix(static_cast<std::size_t>(sent));
    }
}

void HelperProcessPlayer::EndHelper() {
    if (m_pid > 0) {
        // At once, whatever the synthesizer is doing; the sound libraries go
        // with the process.
        kill(m_pid, SIGKILL);
        while (waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }
    if (m_socket >= 0) {
        close(m_socket);
        m_socket = -1;
    }
}

namespace {

// Reads from a descriptor onto the end of `buffer` until it holds `wanted`
// bytes; false when the input ends first.
bool ReadUntil(int input, std::vector<char>& buffer, std::size_t wanted) {
    char chunk[4096];
    while (buffer.size() < wanted) {
        const ssize_t got = read(input, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        buffer.insert(buffer.end(), chunk, chunk + got);
    }
    return true;
}

}  // namespace

int RunMusicHelper(int input) {
    // The helper never outlives the program, however the program ends.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() == 1) {
        return 0;
    }
    FluidSynthPlayer player;
    std::vector<char> buffer;
    for (;;) {
        // One line: "stop" or "play N".
        std::size_t newline = 0;
        for (;;) {
            const auto found = std::find(buffer.begin(), buffer.end(), '\n');
            if (found != buffer.end()) {
                newline = static_cast<std::size_t>(found - buffer.begin());
                break;
            }
            if (buffer.size() > 64 || !ReadUntil(input, buffer, buffer.size() + 1)) {
                return 0;  // the program has let go, or says something else
            }
        }
        const std::string line(buffer.begin(), buffer.begin() + static_cast<long>(newline));
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<long>(newline) + 1);
        if (line == "stop") {
            player.Stop();
            continue;
        }
        if (line.rfind("play ", 0) != 0) {
            return 0;
        }
        char* end = nullptr;
        const unsigned long long size = std::strtoull(line.c_str() + 5, &end, 10);
        if (end == line.c_str() + 5 || *end != '\0' || size == 0 || size > kLargestPieceBytes) {
            return 0;
        }
        if (!ReadUntil(input, buffer, static_cast<std::size_t>(size))) {
            return 0;
        }
        std::vector<char> piece(buffer.begin(), buffer.begin() + static_cast<long>(size));
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<long>(size));
        player.PlayPiece(std::move(piece));
    }
}

}  // namespace hexmonger
