#pragma once

// What the Google Benchmark programs share: a console reporter that keeps the
// CPU time of every run for a summary printed after the usual table, and the
// main() that runs them and prints that summary.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

namespace hexmonger::bench {

/** CPU nanoseconds per iteration, by benchmark name ("BM_Explain/bytes:1024"). */
using Timings = std::map<std::string, double>;

class KeepingReporter : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved report reads cleanly.
    KeepingReporter()
        : ConsoleReporter(isatty(STDOUT_FILENO) != 0 ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                // CPU time, whatever unit the table shows: steadier than the
                // wall time on a shared machine.
                m_ns[run.benchmark_name()] =
                    run.cpu_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    const Timings& Kept() const { return m_ns; }

private:
    Timings m_ns;
};

/** A run's time from the timings; negative when a filter left it out. */
inline double TimeOf(const Timings& timings, const std::string& name) {
    const auto found = timings.find(name);
    return found != timings.end() ? found->second : -1.0;
}

/** Runs the registered benchmarks with Google Benchmark's options, then the summary. */
inline int RunAndSummarise(int argc, char** argv, void (*summary)(const Timings&)) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    summary(reporter.Kept());
    return 0;
}

}  // namespace hexmonger::bench
