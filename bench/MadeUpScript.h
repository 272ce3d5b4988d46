#pragma once

// Script text of any size made up for benchmarks, shaped as users paste it:
// lines of dialogue in CCScript quotes with codes in brackets, menus, item and
// money codes, commands between the strings, and now and then a fault. Every
// sentence is this program's own; none comes from the game.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace hexmonger::bench {

inline constexpr std::array<std::string_view, 10> kMadeUpLines{
    "\"@The lighthouse keeper waves from the rocks.[03]\" next\n",
    "\"@You found [1C 05 00] under the loose floorboard![03][00]\" linebreak\n",
    "[19 02]Sure[02 19 02]Nope[02 1C 07 02 11 09 02 34 12 C5 00 78 56 C4 00]\n",
    "\"@A postcard from the coast: [1C 02 01] says hello.[13]\"\n",
    "[06 40 00 34 12 C5 00][04 C5 00][1D 08 50 00][1F 11 02][1E 00 FF 64][1F 41 0C]\n",
    "\"@The ferry leaves at noon, so hurry along.[03]\" end\n",
    "[1D 0E FF 50][1F 02 74] got a [1C 05 50]! [1D 0E][FF 50] [18 05]Bye now.[02]\n",
    "\"@This jar holds [1C 0A 00 00 00 00] pickled onions.[03]\" next\n",
    "[1F 02 FFFF][1C 01 -01][18 0B][10 40][0E 01 0D 01 1B 04 1B 00 1B 01 19 05 00 03 05]\n",
    "\"@Snails are faster than they look, you know.[03][00]\" linebreak\n",
};

/** Made-up script of exactly `size` bytes, in lines; with `oneLine` its line breaks are spaces. */
inline std::string MadeUpScript(std::size_t size, bool oneLine = false) {
    std::string text;
    text.reserve(size + 128);
    for (std::size_t i = 0; text.size() < size; ++i) {
        text += kMadeUpLines[i % kMadeUpLines.size()];
        if (oneLine) {
            text.back() = ' ';
        }
    }
    text.resize(size);
    return text;
}

}  // namespace hexmonger::bench
