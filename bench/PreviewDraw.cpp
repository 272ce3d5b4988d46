// The game preview's cost with Google Benchmark: a full block of 50 entries
// laid out as the game's window shows it and drawn, page by page, as the
// preview window draws it after each change, with the built-in font and with
// a project's font sheet, against one frame (16 ms). The entries are the
// script passages the explainer's benchmark uses, one an entry.
//
// Usage: bench_preview [Google Benchmark options]

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/ProgramLike.h"
#include "bench/KeepingReporter.h"
#include "bench/ScriptSample.h"
#include "core/explain/Explain.h"
#include "core/textwindow/TextWindow.h"
#include "ui/preview/PagePicture.h"
#include "ui/preview/PreviewFonts.h"

namespace {

using namespace hexmonger;

constexpr int kEntries = 50;
constexpr double kFrameMs = 16.0;

std::string FullBlock() {
    std::string block;
    for (int i = 0; i < kEntries; ++i) {
        block += bench::kPassages[static_cast<std::size_t>(i) % bench::kPassages.size()];
    }
    return block;
}

// A project's font as CoilSnake writes it: every glyph a block of ink.
PreviewFonts SheetFonts() {
    PreviewFonts fonts = BuiltInFonts();
    QImage sheet(256, 128, QImage::Format_Indexed8);
    sheet.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    sheet.fill(0);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 256; ++x) {
            if (x % 16 < 6 && y % 16 > 2 && y % 16 < 13) {
                sheet.setPixel(x, y, 1);
            }
        }
    }
    fonts.mainSheet = fonts.mrSaturnSheet = InkOf(sheet);
    fonts.setup.main.widths.fill(6);
    fonts.setup.mrSaturn = fonts.setup.main;
    return fonts;
}

void LayOutAndDraw(benchmark::State& state, const PreviewFonts& fonts) {
    const std::string block = FullBlock();
    std::size_t pages = 0;
    for (auto _ : state) {
        const textwindow::Layout layout =
            textwindow::LayOut(explain::Explain(block), block, fonts.setup);
        const PagesPicture picture = DrawPages(layout, fonts);
        pages = layout.pages.size();
        benchmark::DoNotOptimize(picture.image.constBits());
    }
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["bytes"] = static_cast<double>(block.size());
}

void BM_BlockBuiltInFont(benchmark::State& state) {
    LayOutAndDraw(state, BuiltInFonts());
}

void BM_BlockProjectFont(benchmark::State& state) {
    static const PreviewFonts fonts = SheetFonts();
    LayOutAndDraw(state, fonts);
}

BENCHMARK(BM_BlockBuiltInFont)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockProjectFont)->Unit(benchmark::kMillisecond);

void PrintSummary(const bench::Timings& ns) {
    std::printf("\nA full block of %d entries, laid out and drawn (CPU time):\n", kEntries);
    for (const char* name : {"BM_BlockBuiltInFont", "BM_BlockProjectFont"}) {
        const double took = bench::TimeOf(ns, name);
        if (took > 0) {
            std::printf("  %-22s %7.2f ms   target: within one frame, %.0f ms  %s\n", name,
                        took / 1e6, kFrameMs, took / 1e6 <= kFrameMs ? "met" : "MISSED");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::SetUpLikeTheProgram();
    BuiltInFonts();  // drawn once, as the window does before its first page
    return bench::RunAndSummarise(argc, argv, PrintSummary);
}
