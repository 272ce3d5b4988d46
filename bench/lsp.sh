#!/usr/bin/env bash
# "hexmonger lsp" as an editor meets it (bench_lsp): a script of 100 kB and
# one of 1 MB in a CoilSnake project, typed into key by key, the time from
# the last key to its findings beside the target (100 ms for 100 kB) and
# the server's memory; with a CoilSnake project folder, every script of it
# opened, the time to its findings and the memory, then its largest file
# typed into.
#
# Usage: bash bench/lsp.sh [COILSNAKE_PROJECT|-] [ROUNDS=5]
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"

bench_build bench_lsp hexmonger
echo "Machine: $(bench_machine)"
"$BENCH_BIN/bench_lsp" "$BUILD_DIR/app/hexmonger" "${1:--}" "${2:-5}"
