/*
 * Provides script text of any size for benchmarks, a one-pass reference reader that turns that
 * text into game bytes, and a Google Benchmark timing the reader. BM_ReadOnce builds its text once
 * with ScriptText, then calls ReadOnce on it in every iteration. ReadOnce builds its two 256-entry
 * lookup tables only once, on its first call, because they are function statics. It then scans the
 * text with a single flag that tracks whether it is inside brackets.
 */
#pragma once

// Script text for the benchmarks, the plain read they measure against, and
// its benchmark (register it with BENCHMARK(BM_ReadOnce)).

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/explain/GameNames.h"

namespace hexmonger::bench {

// Script as users paste it: dialogue in CCScript quotes with codes in it, a
// menu, item and money codes, a split code, and now and then a fault.
inline constexpr std::array<std::string_view, 8> kPassages{
    "\"@Would ye like it if I bought yer\" linebreak\n\"  [1C 05 00]\" linebreak\n"
    "\"  for {swap}$[1C 0A 00 00 00 00]?\" linebreak\n",
    "[19 02]Yes[02 19 02]No[02 1C 07 02 11 09 02 34 12 C5 00 78 56 C4 00]\n",
    "\"@Here, take this.[03][00]\"[1D 0E FF 50][1F 02 74][1C 02 01] got a [1C 05 50]![03]\n",
    "[18 01 01 1F 02 0A]@Hello? This is your dad.[03][00]@You have [1C 0B 00 00 00 00] "
    "saved.[13]\n",
    "[06 40 00 34 12 C5 00][04 C5 00][1D 08 50 00][1F 11 02][1E 00 FF 64][1F 41 0C]\n",
    "[1D 0E][FF 50] [18 05]Hello there, how are you doing today?[02]\n",
    "[1F 02 FFFF][1C 01 -01][18 0B][10 40][0E 01 0D 01 1B 04 1B 00 1B 01 19 05 00 03 05]\n",
    "@I can't believe it! The meteorite fell right on the hill behind our house![03]\n",
};

// Repeats the passages in turn until there are at least size bytes, then cuts the text to exactly
// size, which may split a passage or a code; size 0 gives an empty string.
inline std::string ScriptText(std::size_t size) {
    std::string text;
    text.reserve(size + 256);
    for (std::size_t i = 0; text.size() < size; ++i) {
        text += kPassages[i % kPassages.size()];
    }
    text.resize(size);
    return text;
}

// The reference: one pass that turns the text into the bytes the game reads.
inline std::vector<std::uint8_t> ReadOnce(std::string_view text) {
    // Holds the game byte for each char, or -1 where ByteOfLetter has none; int16 keeps -1 apart
    // from byte 255.
    static const std::array<std::int16_t, 256> kLetters = [] {
        std::array<std::int16_t, 256> letters{};
        for (int c = 0; c < 256; ++c) {
            letters[static_cast<std::size_t>(c)] =
                hexmonger::explain::ByteOfLetter(static_cast<char>(c)).value_or(-1);
        }
        return letters;
    }();
    // Maps 0-9, A-F and a-f to their values 0-15 and every other char to -1.
    static const std::array<std::int8_t, 256> kDigits = [] {
        std::array<std::int8_t, 256> digits{};
        digits.fill(-1);
        for (int c = 0; c < 10; ++c) {
            digits['0' + c] = static_cast<std::int8_t>(c);
        }
        for (int c = 0; c < 6; ++c) {
            digits['A' + c] = digits['a' + c] = static_cast<std::int8_t>(10 + c);
        }
        return digits;
    }();
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    bool inBracket = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Brackets do not nest: any '[' turns the flag on and any ']' turns it off.
        if (c == '[' || c == ']') {
            inBracket = c == '[';
        } else if (inBracket) {
            // Two adjacent hex digits make one byte, e.g. "1C" gives 1*16+12 = 28; other chars are
            // skipped, so "FFFF" gives two bytes and "-01" gives 0x01.
            if (kDigits[c] >= 0 && i + 1 < text.size()) {
                const std::int8_t low = kDigits[static_cast<unsigned char>(text[i + 1])];
                if (low >= 0) {
                    bytes.push_back(static_cast<std::uint8_t>(kDigits[c] * 16 + low));
                    ++i;
                }
            }
        } else if (kLetters[c] >= 0) {
            bytes.push_back(static_cast<std::uint8_t>(kLetters[c]));
        }
    }
    return bytes;
}

inline void BM_ReadOnce(benchmark::State& state) {
    const std::string text = ScriptText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = ReadOnce(text);
        benchmark::DoNotOptimize(bytes.data());
    }
    // Counts the input text's bytes per iteration, not the bytes produced.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

}  // namespace hexmonger::bench
