#!/usr/bin/env bash
# Start-up against the toolkit's floor. Runs the bare Qt main window
# (bench_startup_baseline) and Hexmonger's main window loaded as the splash
# screen has it done (bench_startup_mainform) alternately, RUNS times each,
# under QT_QPA_PLATFORM=offscreen and under Xvfb, and prints the median wall
# time and peak memory (GNU time) of each and their ratios. Then times the
# real program from its start until its splash screen is mapped, under Xvfb.
#
# Usage: bash bench/startup.sh [RUNS=10]
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"
RUNS=${1:-10}
((RUNS >= 1)) || { echo "RUNS must be at least 1" >&2; exit 1; }

bench_build bench_startup_baseline bench_startup_mainform bench_map_time hexmonger
echo "Machine: $(bench_machine)"
WORK=$(bench_workdir)
cd "$WORK" || exit 1
bench_start_x

# One run: prints "<wall ms> <peak RSS kB>".
run_once() {
  local platform=$1 start end
  shift
  start=$EPOCHREALTIME
  QT_QPA_PLATFORM=$platform /usr/bin/time -f '%M' -o "$BENCH_TMP/rss" "$@" \
    >/dev/null 2>"$BENCH_TMP/err" || { cat "$BENCH_TMP/err" >&2; exit 1; }
  end=$EPOCHREALTIME
  echo "$(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", (e - s) * 1000 }') $(cat "$BENCH_TMP/rss")"
}

printf '\n%-10s %-9s %14s %16s\n' platform program "median wall ms" "median peak MB"
for platform in offscreen xcb; do
  : >"$BENCH_TMP/baseline" && : >"$BENCH_TMP/mainform" && : >"$BENCH_TMP/silent"
  # A first run of each warms the file cache; it is not counted.
  run_once "$platform" "$BENCH_BIN/bench_startup_baseline" >/dev/null
  run_once "$platform" "$BENCH_BIN/bench_startup_mainform" >/dev/null
  for ((i = 0; i < RUNS; i++)); do
    run_once "$platform" "$BENCH_BIN/bench_startup_baseline" >>"$BENCH_TMP/baseline"
    run_once "$platform" "$BENCH_BIN/bench_startup_mainform" >>"$BENCH_TMP/mainform"
    # The same without music, to tell the music's share from the window's.
    run_once "$platform" "$BENCH_BIN/bench_startup_mainform" --silent >>"$BENCH_TMP/silent"
  done
  for program in baseline mainform silent; do
    wall=$(cut -d' ' -f1 "$BENCH_TMP/$program" | bench_median)
    rss=$(cut -d' ' -f2 "$BENCH_TMP/$program" | bench_median)
    printf '%-10s %-9s %14.1f %16.1f\n' "$platform" "$program" "$wall" "$(echo "$rss / 1024" | bc -l)"
    eval "${program}_wall=$wall ${program}_rss=$rss"
  done
  # shellcheck disable=SC2154 # set by the eval above
  printf '%-10s %-9s %13.2fx %15.2fx   (mainform / baseline; targets: 1.20x, 1.25x)\n' \
    "$platform" ratio "$(echo "$mainform_wall / $baseline_wall" | bc -l)" \
    "$(echo "$mainform_rss / $baseline_rss" | bc -l)"
done
echo "(silent: the main window with a player that plays nothing; not a target, a breakdown)"

# The real program until its splash screen is up, under Xvfb.
: >"$BENCH_TMP/splash"
"$BENCH_BIN/bench_map_time" "$BUILD_DIR/app/hexmonger" >/dev/null
for ((i = 0; i < RUNS; i++)); do
  "$BENCH_BIN/bench_map_time" "$BUILD_DIR/app/hexmonger" >>"$BENCH_TMP/splash"
done
size=$(sed -n 's/.* width=\([0-9]*\) height=\([0-9]*\).*/\1x\2/p' "$BENCH_TMP/splash" | sort -u | tr '\n' ' ')
printf '\nhexmonger until its splash screen (%s px) is mapped, Xvfb: median %.1f ms, memory then %.1f MB\n' \
  "${size% }" \
  "$(sed 's/.*map_ms=\([0-9.]*\).*/\1/' "$BENCH_TMP/splash" | bench_median)" \
  "$(sed 's/.*rss_kb=\([0-9]*\).*/\1/' "$BENCH_TMP/splash" | bench_median | awk '{ print $1 / 1024 }')"
