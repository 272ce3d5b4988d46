#!/usr/bin/env bash
# The memory of a long session: CYCLES rounds of New Code, a code button, End
# Code, Copy Block to Clipboard (its message box answered) and Clear Entire
# Block through the main window, offscreen, with the real music. Prints the
# memory at checkpoints and the peak (GNU time) of a run of CYCLES/10 and of
# CYCLES cycles, then checks for leaks under valgrind with VALGRIND_CYCLES and
# four times as many cycles (silent music there: valgrind would make the
# synthesizer crawl). A leak per cycle would show as lost bytes growing with
# the cycles.
#
# Usage: bash bench/session.sh [CYCLES=10000] [VALGRIND_CYCLES=100]
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"
CYCLES=${1:-10000}
VALGRIND_CYCLES=${2:-100}
export QT_QPA_PLATFORM=offscreen

bench_build bench_session
echo "Machine: $(bench_machine)"

peak_of() {
  local work
  work=$(bench_workdir)
  (cd "$work" && /usr/bin/time -f '%M' -o "$BENCH_TMP/peak" "$BENCH_BIN/bench_session" "$@" \
    >"$BENCH_TMP/out" 2>/dev/null) || { cat "$BENCH_TMP/out" >&2; exit 1; }
}

echo
echo "$CYCLES cycles:"
peak_of "$CYCLES"
cat "$BENCH_TMP/out"
long_peak=$(cat "$BENCH_TMP/peak")
peak_of "$((CYCLES / 10))"
short_peak=$(cat "$BENCH_TMP/peak")
printf '\npeak RSS (GNU time): %d cycles %.1f MB, %d cycles %.1f MB\n' \
  "$((CYCLES / 10))" "$(echo "$short_peak / 1024" | bc -l)" "$CYCLES" "$(echo "$long_peak / 1024" | bc -l)"

echo
for cycles in "$VALGRIND_CYCLES" "$((VALGRIND_CYCLES * 4))"; do
  work=$(bench_workdir)
  (cd "$work" && valgrind --leak-check=full --show-leak-kinds=definite,indirect \
    "$BENCH_BIN/bench_session" "$cycles" --silent >/dev/null 2>"$BENCH_TMP/valgrind") ||
    { tail -20 "$BENCH_TMP/valgrind" >&2; exit 1; }
  echo "valgrind, $cycles cycles: $(grep -E 'definitely lost|indirectly lost' "$BENCH_TMP/valgrind" |
    sed 's/^==[0-9]*== *//' | paste -sd ';' | tr -s ' ')"
done
