#!/usr/bin/env bash
# "hexmonger check" over a generated project of 5 MB of .ccs files in nested
# folders, against reading the same files; prints both times and the ratio
# beside its target (<= 10x). Arguments: megabytes (default 5), rounds
# (default 5).
#
# With --folder DIR, a real project's ccscript folder instead, and the
# check's --print-code too (<= 15x), on both cores and then on one, in the
# process and as processes of hexmonger-cli against cat.
#
# Usage: bash bench/check.sh [megabytes] [rounds]
#        bash bench/check.sh --folder DIR [rounds]
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"

bench_build bench_check hexmonger-cli
echo "Machine: $(bench_machine)"
if [[ ${1-} == --folder ]]; then
  folder_args=("$1" "$2" "${3:-10}" "$BUILD_DIR/cli/hexmonger-cli")
  "$BENCH_BIN/bench_check" "${folder_args[@]}"
  if command -v taskset >/dev/null; then
    echo "On one core:"
    taskset -c 0 "$BENCH_BIN/bench_check" "${folder_args[@]}"
  fi
else
  "$BENCH_BIN/bench_check" "$@"
fi
