#!/usr/bin/env bash
# The freeze probe under Xvfb: for each input (the big and odd ones that once
# froze the program, and made-up script of 10 kB, 1 MB and 5 MB) the longest
# time the window failed to answer while the input was pasted, a row chosen
# and twenty keys typed, and the peak memory above the idle window, each
# beside its target (at most 100 ms up to 1 MB, 250 ms above; at most 4x the
# input's size). Each input runs in a process of its own, and then again into
# a bare Qt widget of the same kind with nothing explained (--bare): the floor
# that Qt's own text box sets under the window's figures.
#
# Usage: bash bench/freeze.sh [input ...]    (default: every input)
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"

bench_build bench_freeze
echo "Machine: $(bench_machine)"
bench_start_x

if (($# == 0)); then
  mapfile -t inputs < <("$BENCH_BIN/bench_freeze" --list)
else
  inputs=("$@")
fi
peak_mb() { sed -n 's/.*peak above idle *\([0-9.]*\) MB.*/\1/p' <<<"$1"; }
for input in "${inputs[@]}"; do
  window=$(QT_QPA_PLATFORM=xcb "$BENCH_BIN/bench_freeze" "$input" 2>/dev/null)
  bare=$(QT_QPA_PLATFORM=xcb "$BENCH_BIN/bench_freeze" --bare "$input" 2>/dev/null)
  printf '%s\n%s\n' "$window" "$bare"
  awk -v w="$(peak_mb "$window")" -v b="$(peak_mb "$bare")" -v name="$input" \
    'BEGIN { if (b > 0) printf "%-27s peak memory: the window %.1f MB, %.2fx the bare Qt widget'"'"'s %.1f MB\n", name, w, w / b, b }'
done
echo "(load average now: $(cut -d' ' -f1-3 /proc/loadavg))"
