#!/usr/bin/env bash
# The explainer's cost with Google Benchmark: explaining script text of 1 KB,
# 64 KB and 1 MB, alone and with the positions the window needs, against
# reading the same text once into the game's bytes and against copying it;
# then the time per byte and the 1 MB ratio. Extra arguments go to Google
# Benchmark, for instance --benchmark_filter=Explain.
#
# Usage: bash bench/explain.sh [Google Benchmark options]
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"

bench_build bench_explain
echo "Machine: $(bench_machine)"
"$BENCH_BIN/bench_explain" --benchmark_min_time=0.5 --benchmark_color=false "$@"
