#!/usr/bin/env bash
# "hexmonger check" over a generated project of 5 MB of .ccs files in nested
# folders, against reading the same files; prints both times and the ratio
# beside its target (<= 10x). Arguments: megabytes (default 5), rounds
# (default 5).
#
# With --folder DIR, a real project's ccscript folder instead, and the
# check's --print-code too (<= 15x), on both cores and then on one.
#
# Usage: bash bench/check.sh [megabytes] [rounds]
#        bash bench/check.sh --folder DIR [rounds]
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"

bench_build bench_check
echo "Machine: $(bench_machine)"
"$BENCH_BIN/bench_check" "$@"
if [[ ${1-} == --folder ]] && command -v taskset >/dev/null; then
  echo "On one core:"
  taskset -c 0 "$BENCH_BIN/bench_check" "$@"
fi
