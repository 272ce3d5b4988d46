// The explainer's cost with Google Benchmark: explaining script text of 1 KB,
// 64 KB and 1 MB, alone and with the positions the window needs, against
// reading the same text once into the game's bytes (byte texts in brackets,
// letters outside them) and against copying it. After the usual table it
// prints how explaining 1 MB compares with the single read.
//
// Usage: bench_explain [Google Benchmark options]

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/KeepingReporter.h"
#include "core/explain/Describe.h"
#include "core/explain/Explain.h"
#include "core/explain/GameNames.h"

namespace {

using namespace hexmonger::explain;

// Script as users paste it: dialogue in CCScript quotes with codes in it, a
// menu, item and money codes, a split code, and now and then a fault.
constexpr std::array<std::string_view, 8> kPassages{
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

std::string ScriptText(std::size_t size) {
    std::string text;
    text.reserve(size + 256);
    for (std::size_t i = 0; text.size() < size; ++i) {
        text += kPassages[i % kPassages.size()];
    }
    text.resize(size);
    return text;
}

// The reference: one pass that turns the text into the bytes the game reads.
std::vector<std::uint8_t> ReadOnce(std::string_view text) {
    static const std::array<std::int16_t, 256> kLetters = [] {
        std::array<std::int16_t, 256> letters{};
        for (int c = 0; c < 256; ++c) {
            letters[static_cast<std::size_t>(c)] = ByteOfLetter(static_cast<char>(c)).value_or(-1);
        }
        return letters;
    }();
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
        if (c == '[' || c == ']') {
            inBracket = c == '[';
        } else if (inBracket) {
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

void BM_ReadOnce(benchmark::State& state) {
    const std::string text = ScriptText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = ReadOnce(text);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_CopyOnce(benchmark::State& state) {
    const std::string text = ScriptText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string copy(text);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_Explain(benchmark::State& state) {
    const std::string text = ScriptText(static_cast<std::size_t>(state.range(0)));
    std::size_t pieces = 0;
    for (auto _ : state) {
        const Explanation explanation = Explain(text);
        pieces = explanation.pieces.size();
        benchmark::DoNotOptimize(explanation.pieces.data());
    }
    if (pieces == 0) {
        state.SkipWithError("the text explained into nothing");
    }
    state.counters["pieces"] = static_cast<double>(pieces);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// What the window does after each pause in typing: explain, then place every
// piece in characters and UTF-16 units.
void BM_ExplainWithPositions(benchmark::State& state) {
    const std::string text = ScriptText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        const Explanation explanation = Explain(text);
        const std::vector<TextPosition> positions = PieceBoundaries(text, explanation);
        benchmark::DoNotOptimize(positions.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1L << 10)->Arg(64L << 10)->Arg(1L << 20)->ArgName("bytes")->Unit(
        benchmark::kMicrosecond);
}

BENCHMARK(BM_ReadOnce)->Apply(Sizes);
BENCHMARK(BM_CopyOnce)->Apply(Sizes);
BENCHMARK(BM_Explain)->Apply(Sizes);
BENCHMARK(BM_ExplainWithPositions)->Apply(Sizes);

void PrintSummary(const hexmonger::bench::Timings& ns) {
    const auto time = [&ns](const std::string& name) { return hexmonger::bench::TimeOf(ns, name); };
    std::printf("\nSummary: CPU nanoseconds per byte of script text\n");
    std::printf("%-10s %10s %10s %10s %12s %12s\n", "bytes", "ReadOnce", "CopyOnce", "Explain",
                "+Positions", "Explain/Read");
    for (const long size : {1L << 10, 64L << 10, 1L << 20}) {
        const std::string arg = "/bytes:" + std::to_string(size);
        const double read = time("BM_ReadOnce" + arg);
        const double copy = time("BM_CopyOnce" + arg);
        const double explain = time("BM_Explain" + arg);
        const double positions = time("BM_ExplainWithPositions" + arg);
        if (read < 0 || explain < 0) {
            continue;  // left out by a filter
        }
        const double bytes = static_cast<double>(size);
        const auto perByte = [bytes](double ns) { return ns < 0 ? 0.0 : ns / bytes; };
        std::printf("%-10ld %10.3f %10.3f %10.3f %12.3f %12.2f\n", size, perByte(read),
                    perByte(copy), perByte(explain), perByte(positions), explain / read);
    }
    const std::string big = "/bytes:" + std::to_string(1L << 20);
    if (time("BM_ReadOnce" + big) > 0 && time("BM_Explain" + big) > 0) {
        std::printf(
            "\n1 MB: explaining takes %.2f x, with the positions %.2f x, the time of reading the "
            "text once (target: at most 10 x)\n",
            time("BM_Explain" + big) / time("BM_ReadOnce" + big),
            time("BM_ExplainWithPositions" + big) / time("BM_ReadOnce" + big));
    }
}

}  // namespace

int main(int argc, char** argv) {
    return hexmonger::bench::RunAndSummarise(argc, argv, PrintSummary);
}
