#!/usr/bin/env bash
# The block's scaling with Google Benchmark: Show Block and Copy Block over 1,
# 10 and 50 entries of 10 B, 1 KB and 1 MB, Enter Text up to 10 MB, and the
# same bytes copied once for reference; then a summary of the time per byte
# and the 50 x 1 MB ratio. Extra arguments go to Google Benchmark, for
# instance --benchmark_filter=ShowBlock.
#
# Usage: bash bench/block.sh [Google Benchmark options]
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"

bench_build bench_block
echo "Machine: $(bench_machine)"
"$BENCH_BIN/bench_block" --benchmark_min_time=0.5 --benchmark_color=false "$@"
