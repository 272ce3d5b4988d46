#!/usr/bin/env bash
# The game preview's cost with Google Benchmark: a full block of 50 entries
# laid out and drawn against one frame (16 ms), then 64 KB and 1 MB of script
# laid out against one plain read of it (target: at most 10 x). Extra
# arguments go to both programs' Google Benchmark, for instance
# --benchmark_min_time=2.
#
# Usage: bash bench/preview.sh [Google Benchmark options]
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"

bench_build bench_preview bench_textwindow
echo "Machine: $(bench_machine)"
"$BENCH_BIN/bench_preview" --benchmark_min_time=0.5 --benchmark_color=false "$@"
"$BENCH_BIN/bench_textwindow" --benchmark_min_time=0.5 --benchmark_color=false "$@"
