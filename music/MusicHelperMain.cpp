// hexmonger-music: the helper program that plays Hexmonger's background
// music, started by the program's player (HelperProcessPlayer), so that the
// synthesizer and its sound libraries are loaded in a process of their own.

#include <unistd.h>

#include <cstdlib>

#include "music/HelperProcessPlayer.h"

int main() {
    const int status = hexmonger::RunMusicHelper(STDIN_FILENO);
    // The synthesizer's thread is not waited for: the process and its sound end together.
    std::_Exit(status);
}
