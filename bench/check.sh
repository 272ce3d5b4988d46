#!/usr/bin/env bash
# "hexmonger check" over a generated project of 5 MB of .ccs files in nested
# folders, against reading the same files; prints both times and the ratio
# beside its target (<= 10x). Arguments: megabytes (default 5), rounds
# (default 5).
#
# Usage: bash bench/check.sh [megabytes] [rounds]
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"

bench_build bench_check
echo "Machine: $(bench_machine)"
"$BENCH_BIN/bench_check" "$@"
