#!/usr/bin/env bash
# Start-up and memory against the toolkit's floor. Runs, alternately and RUNS
# times each, offscreen and under Xvfb:
#   baseline  a bare Qt main window, quit once drawn (bench_startup_baseline)
#   text      the same showing a label with a line of text, the least any real
#             window shows (--text: its first text sets up the fonts)
#   text+list the same with one editable drop-down list too (--text --combo)
#   mainform  Hexmonger's main window created, loaded and shown as the splash
#             screen has it done, Quit chosen once it is drawn
#             (bench_startup_mainform)
#   silent    the same with a player that plays nothing (a breakdown: the
#             window's own share)
#   playing   the same, Quit chosen once the music has played for a second
# and prints the medians of the time from start until the window is first
# drawn and of the peak memory (GNU time), their ratios to the bare window
# beside the targets, the main window's time also against the text floors,
# and the whole run's wall time until the process ended.
# Then times the real program from its start until its splash screen is
# mapped, and until its main window is, under Xvfb.
#
# Usage: bash bench/startup.sh [RUNS=10]
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"
RUNS=${1:-10}
((RUNS >= 1)) || { echo "RUNS must be at least 1" >&2; exit 1; }
TIME_TARGET=1.30
MEMORY_TARGET=1.50

bench_build bench_startup_baseline bench_startup_mainform bench_map_time hexmonger
echo "Machine: $(bench_machine)"
WORK=$(bench_workdir)
cd "$WORK" || exit 1
bench_start_x

# One run: prints "<ms until first drawn> <ms until the process ended> <peak RSS kB>".
run_once() {
  local platform=$1 start end shown
  shift
  start=$EPOCHREALTIME
  QT_QPA_PLATFORM=$platform /usr/bin/time -f '%M' -o "$BENCH_TMP/rss" "$@" \
    >"$BENCH_TMP/out" 2>"$BENCH_TMP/err" || { cat "$BENCH_TMP/err" >&2; exit 1; }
  end=$EPOCHREALTIME
  shown=$(sed -n 's/.*shown_us=\([0-9]*\).*/\1/p' "$BENCH_TMP/out")
  [[ -n $shown ]] || { echo "no first drawing reported by $*" >&2; exit 1; }
  awk -v s="$start" -v e="$end" -v d="$shown" -v m="$(cat "$BENCH_TMP/rss")" \
    'BEGIN { printf "%.1f %.1f %d\n", (d / 1e6 - s) * 1000, (e - s) * 1000, m }'
}

median_of() {  # file, column
  cut -d' ' -f"$2" "$1" | bench_median
}

declare -A ARGS=(
  [baseline]="$BENCH_BIN/bench_startup_baseline"
  [text]="$BENCH_BIN/bench_startup_baseline --text"
  [text+list]="$BENCH_BIN/bench_startup_baseline --text --combo"
  [mainform]="$BENCH_BIN/bench_startup_mainform"
  [silent]="$BENCH_BIN/bench_startup_mainform --silent"
  [playing]="$BENCH_BIN/bench_startup_mainform --quit-when-playing"
)
PROGRAMS=(baseline text text+list mainform silent playing)

for platform in offscreen xcb; do
  printf '\n%-10s %-9s %15s %15s %15s\n' "$platform" program "ms to drawn" "MB peak" "ms whole run"
  for program in "${PROGRAMS[@]}"; do
    : >"$BENCH_TMP/$program"
    # shellcheck disable=SC2086 # the arguments are split on purpose
    run_once "$platform" ${ARGS[$program]} >/dev/null  # warms the file cache; not counted
  done
  for ((i = 0; i < RUNS; i++)); do
    for program in "${PROGRAMS[@]}"; do
      # shellcheck disable=SC2086
      run_once "$platform" ${ARGS[$program]} >>"$BENCH_TMP/$program"
    done
  done
  for program in "${PROGRAMS[@]}"; do
    printf '%-10s %-9s %15.1f %15.1f %15.1f\n' "$platform" "$program" \
      "$(median_of "$BENCH_TMP/$program" 1)" \
      "$(echo "$(median_of "$BENCH_TMP/$program" 3) / 1024" | bc -l)" \
      "$(median_of "$BENCH_TMP/$program" 2)"
  done
  ratio() {  # program, column[, the floor: baseline unless named]
    echo "$(median_of "$BENCH_TMP/$1" "$2") / $(median_of "$BENCH_TMP/${3:-baseline}" "$2")" | bc -l
  }
  printf '%-10s start to drawn, music on:     %5.2fx the bare window (target %sx; silent %.2fx)\n' \
    "$platform" "$(ratio mainform 1)" "$TIME_TARGET" "$(ratio silent 1)"
  printf '%-10s the same against text:        %5.2fx the window with a line of text (target %sx; silent %.2fx),\n' \
    "$platform" "$(ratio mainform 1 text)" "$TIME_TARGET" "$(ratio silent 1 text)"
  printf '%-10s                               %5.2fx that with a drop-down list too (silent %.2fx)\n' \
    "$platform" "$(ratio mainform 1 text+list)" "$(ratio silent 1 text+list)"
  printf '%-10s the floors: a line of text %.2fx the bare window, with a drop-down list %.2fx\n' \
    "$platform" "$(ratio text 1)" "$(ratio text+list 1)"
  printf '%-10s peak memory, music playing:  %5.2fx the bare window (target %sx; silent %.2fx)\n' \
    "$platform" "$(ratio playing 3)" "$MEMORY_TARGET" "$(ratio silent 3)"
done
echo "(load average now: $(cut -d' ' -f1-3 /proc/loadavg))"

# The real program until its splash screen is up, and until its main window
# (the second window it maps) is, under Xvfb.
echo
"$BENCH_BIN/bench_map_time" "$BUILD_DIR/app/hexmonger" >/dev/null
for window in 1 2; do
  : >"$BENCH_TMP/mapped"
  for ((i = 0; i < RUNS; i++)); do
    "$BENCH_BIN/bench_map_time" --window "$window" "$BUILD_DIR/app/hexmonger" >>"$BENCH_TMP/mapped"
  done
  size=$(sed -n 's/.* width=\([0-9]*\) height=\([0-9]*\).*/\1x\2/p' "$BENCH_TMP/mapped" | sort -u | tr '\n' ' ')
  printf 'hexmonger until its %s (%s px) is mapped, Xvfb: median %.1f ms, memory then %.1f MB\n' \
    "$([[ $window == 1 ]] && echo "splash screen" || echo "main window, after the splash's two seconds")" \
    "${size% }" \
    "$(sed 's/.*map_ms=\([0-9.]*\).*/\1/' "$BENCH_TMP/mapped" | bench_median)" \
    "$(sed 's/.*rss_kb=\([0-9]*\).*/\1/' "$BENCH_TMP/mapped" | bench_median | awk '{ print $1 / 1024 }')"
done
