// The block's scaling with Google Benchmark: Show Block and Copy Block over
// 1, 10 and 50 entries of 10 B, 1 KB and 1 MB, Enter Text of texts up to
// 10 MB, and for reference the same bytes copied once into a new text. After
// the usual table it prints a summary: CPU time per byte of each operation at
// each total, and how Show and Copy of 50 x 1 MB compare with copying the bytes
// once.
//
// Usage: bench_block [Google Benchmark options]

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/KeepingReporter.h"
#include "core/block/CodeBlock.h"

namespace {

using hexmonger::CodeBlock;

// The seams take the text as the real ones do and keep only its length, so
// the figures are the block's own work.
class CountingClipboard : public hexmonger::Clipboard {
public:
    bool PutText(const std::string& text) override {
        m_length = text.size();
        benchmark::DoNotOptimize(text.data());
        return true;
    }
    std::size_t m_length = 0;
};

class CountingMessages : public hexmonger::MessageDisplay {
public:
    void ShowMessage(const std::string& text) override {
        m_length = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    std::size_t m_length = 0;
};

// A code entry of exactly `size` characters: "[1D 0E FF 50 ... ]".
std::string CodeBody(std::size_t size) {
    static const std::string kBytes = "1D 0E FF 50 ";
    std::string body;
    body.reserve(size);
    while (body.size() + 2 < size) {
        body.push_back(kBytes[body.size() % kBytes.size()]);
    }
    if (!body.empty() && body.back() == ' ') {
        body.back() = '0';
    }
    return body + " ";  // a fragment ends with its space; End Code trims it
}

// A block of `entries` codes, each `size` characters long once closed.
void Fill(CodeBlock& block, int entries, std::size_t size) {
    const std::string fragment = CodeBody(size);
    for (int i = 0; i < entries; ++i) {
        block.NewCode();
        block.EnterCode(fragment);
        block.EndCode();
    }
}

void BM_ShowBlock(benchmark::State& state) {
    CountingClipboard clipboard;
    CountingMessages messages;
    CodeBlock block(clipboard, messages);
    const int entries = static_cast<int>(state.range(0));
    const auto size = static_cast<std::size_t>(state.range(1));
    Fill(block, entries, size);
    for (auto _ : state) {
        block.ShowBlock();
    }
    if (messages.m_length + entries < static_cast<std::size_t>(entries) * size) {
        state.SkipWithError("the shown text is shorter than the block");
    }
    state.SetBytesProcessed(state.iterations() * entries * state.range(1));
}

void BM_CopyBlock(benchmark::State& state) {
    CountingClipboard clipboard;
    CountingMessages messages;
    CodeBlock block(clipboard, messages);
    const int entries = static_cast<int>(state.range(0));
    const auto size = static_cast<std::size_t>(state.range(1));
    Fill(block, entries, size);
    for (auto _ : state) {
        block.CopyBlock();
    }
    if (clipboard.m_length != static_cast<std::size_t>(entries) * size) {
        state.SkipWithError("the clipboard did not receive the whole block");
    }
    state.SetBytesProcessed(state.iterations() * entries * state.range(1));
}

// The reference: the same entries copied once into a new text of the right size.
void BM_CopyOnce(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    const auto size = static_cast<std::size_t>(state.range(1));
    const std::vector<std::string> slots(static_cast<std::size_t>(entries),
                                         "[" + CodeBody(size).substr(0, size - 2) + "]");
    for (auto _ : state) {
        std::string joined;
        joined.reserve(static_cast<std::size_t>(entries) * size);
        for (const std::string& slot : slots) {
            joined += slot;
        }
        benchmark::DoNotOptimize(joined.data());
    }
    state.SetBytesProcessed(state.iterations() * entries * state.range(1));
}

void BM_EnterText(benchmark::State& state) {
    CountingClipboard clipboard;
    CountingMessages messages;
    CodeBlock block(clipboard, messages);
    const std::string text(static_cast<std::size_t>(state.range(0)), 'w');
    for (auto _ : state) {
        block.ClearBlock();
        block.EnterText(text);
        benchmark::DoNotOptimize(block.Slot(1).data());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BlockSizes(benchmark::internal::Benchmark* benchmark) {
    for (const long entries : {1, 10, 50}) {
        for (const long size : {10L, 1L << 10, 1L << 20}) {
            benchmark->Args({entries, size});
        }
    }
    benchmark->ArgNames({"entries", "bytes"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_ShowBlock)->Apply(BlockSizes);
BENCHMARK(BM_CopyBlock)->Apply(BlockSizes);
BENCHMARK(BM_CopyOnce)->Apply(BlockSizes);
BENCHMARK(BM_EnterText)
    ->Arg(10L << 10)
    ->Arg(1L << 20)
    ->Arg(10L << 20)
    ->ArgName("bytes")
    ->Unit(benchmark::kMicrosecond);

void PrintSummary(const hexmonger::bench::Timings& ns) {
    const auto time = [&ns](const std::string& name) { return hexmonger::bench::TimeOf(ns, name); };
    std::printf("\nSummary: CPU nanoseconds per byte of the block's total text\n");
    std::printf("%-10s %8s %9s %12s %10s %10s %10s\n", "entries", "bytes", "total", "ShowBlock",
                "CopyBlock", "CopyOnce", "Show/Once");
    for (const long entries : {1, 10, 50}) {
        for (const long size : {10L, 1L << 10, 1L << 20}) {
            const std::string args =
                "/entries:" + std::to_string(entries) + "/bytes:" + std::to_string(size);
            const double total = static_cast<double>(entries * size);
            const double show = time("BM_ShowBlock" + args);
            const double copy = time("BM_CopyBlock" + args);
            const double once = time("BM_CopyOnce" + args);
            if (show < 0 || copy < 0 || once < 0) {
                continue;  // left out by a filter
            }
            std::printf("%-10ld %8ld %9.0f %12.4f %10.4f %10.4f %10.2f\n", entries, size, total,
                        show / total, copy / total, once / total, show / once);
        }
    }
    for (const long size : {10L << 10, 1L << 20, 10L << 20}) {
        const double enter = time("BM_EnterText/bytes:" + std::to_string(size));
        if (enter < 0) {
            continue;
        }
        std::printf("EnterText %9ld bytes: %.4f ns per byte\n", size,
                    enter / static_cast<double>(size));
    }
    const std::string big = "/entries:50/bytes:1048576";
    const double once = time("BM_CopyOnce" + big);
    if (once < 0 || time("BM_ShowBlock" + big) < 0 || time("BM_CopyBlock" + big) < 0) {
        return;
    }
    std::printf(
        "\n50 x 1 MB: ShowBlock %.2f x and CopyBlock %.2f x the time of copying the same "
        "bytes once (target: at most 2 x)\n",
        time("BM_ShowBlock" + big) / once, time("BM_CopyBlock" + big) / once);
}

}  // namespace

int main(int argc, char** argv) {
    return hexmonger::bench::RunAndSummarise(argc, argv, PrintSummary);
}
