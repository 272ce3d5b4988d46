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
#include "bench/ScriptSample.h"
#include "core/explain/Describe.h"
#include "core/explain/Explain.h"
#include "core/explain/GameNames.h"

namespace {

using namespace hexmonger::explain;
using hexmonger::bench::BM_ReadOnce;
using hexmonger::bench::ScriptText;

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
        const PiecePositions positions(text, explanation);
        benchmark::DoNotOptimize(positions);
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
