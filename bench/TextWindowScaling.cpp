// The text window's cost with Google Benchmark: laying out 64 KB and 1 MB of
// script text as the game's window shows it, from text (explained, then laid
// out) and from an explanation made beforehand, against reading the same
// text once into the game's bytes. After the usual table it prints how
// laying out 1 MB compares with the single read, beside its target.
//
// Usage: bench_textwindow [Google Benchmark options]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/KeepingReporter.h"
#include "bench/ScriptSample.h"
#include "core/explain/Explain.h"
#include "core/textwindow/TextWindow.h"

namespace {

using namespace hexmonger;
using hexmonger::bench::BM_ReadOnce;
using hexmonger::bench::ScriptText;

// Widths as a font has them: 4 to 8 pixels, the space 3.
textwindow::TextSetup Setup() {
    textwindow::TextSetup setup = textwindow::DefaultTextSetup();
    for (std::size_t i = 0; i < textwindow::kGlyphCount; ++i) {
        setup.main.widths[i] = static_cast<std::uint8_t>(4 + i % 5);
    }
    setup.main.widths[0] = 3;
    setup.mrSaturn = setup.main;
    return setup;
}

void BM_LayOutExplained(benchmark::State& state) {
    const std::string text = ScriptText(static_cast<std::size_t>(state.range(0)));
    const explain::Explanation explanation = explain::Explain(text);
    const textwindow::TextSetup setup = Setup();
    std::size_t pages = 0;
    for (auto _ : state) {
        const textwindow::Layout layout = textwindow::LayOut(explanation, text, setup);
        pages = layout.pages.size();
        benchmark::DoNotOptimize(layout.pages.data());
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_LayOutText(benchmark::State& state) {
    const std::string text = ScriptText(static_cast<std::size_t>(state.range(0)));
    const textwindow::TextSetup setup = Setup();
    for (auto _ : state) {
        const textwindow::Layout layout = textwindow::LayOut(explain::Explain(text), text, setup);
        benchmark::DoNotOptimize(layout.pages.data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(64L << 10)->Arg(1L << 20)->ArgName("bytes")->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ReadOnce)->Apply(Sizes);
BENCHMARK(BM_LayOutExplained)->Apply(Sizes);
BENCHMARK(BM_LayOutText)->Apply(Sizes);

void PrintSummary(const hexmonger::bench::Timings& ns) {
    const auto time = [&ns](const std::string& name) { return hexmonger::bench::TimeOf(ns, name); };
    const std::string big = "/bytes:" + std::to_string(1L << 20);
    const double read = time("BM_ReadOnce" + big);
    if (read <= 0) {
        return;
    }
    std::printf("\n1 MB of script, CPU time against reading it once (%.2f ms):\n", read / 1e6);
    for (const char* name : {"BM_LayOutExplained", "BM_LayOutText"}) {
        const double took = time(name + big);
        if (took > 0) {
            std::printf("  %-20s %8.2f ms  %6.2f x   target: at most 10 x  %s\n", name, took / 1e6,
                        took / read, took / read <= 10.0 ? "met" : "MISSED");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    return hexmonger::bench::RunAndSummarise(argc, argv, PrintSummary);
}
