#!/usr/bin/env bash
# How long Quit takes to end the process, whatever the synthesizer is doing.
# From the moment "&Quit this Silly Program" is chosen until the process has
# ended (the shell has reaped it), RUNS times each:
#   - bench_startup_mainform, offscreen and under Xvfb, with Quit chosen from
#     inside as soon as the main window is drawn (the player's thread is then
#     waiting to load FluidSynth), as soon as FluidSynth is being loaded, and
#     once the music has played for a second; the moment is the program's own
#     clock reading right before it triggers the menu item;
#   - the real program under Xvfb, with Quit chosen from the keyboard through
#     the File menu (xdotool) as soon as the main window is up and after three
#     seconds of music; the moment is taken before xdotool starts, so the
#     figure includes xdotool's own start (measured alone and printed too).
# Prints the medians and the largest against the target.
#
# Usage: bash bench/quit.sh [RUNS=10]
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"
RUNS=${1:-10}
((RUNS >= 1)) || { echo "RUNS must be at least 1" >&2; exit 1; }
TARGET_MS=50

bench_build bench_startup_mainform hexmonger
echo "Machine: $(bench_machine)"
WORK=$(bench_workdir)
cd "$WORK" || exit 1
bench_start_x

# One in-process run: prints "<ms from Quit chosen to process end> <playing> <fluidsynth mapped>".
quit_inside() {
  local platform=$1 end
  shift
  QT_QPA_PLATFORM=$platform "$BENCH_BIN/bench_startup_mainform" "$@" >"$BENCH_TMP/out" 2>/dev/null &
  wait $! || { echo "bench_startup_mainform $* failed" >&2; exit 1; }
  end=$EPOCHREALTIME
  sed -n 's/.*quit_us=\([0-9]*\) playing=\([01]\) fluidsynth_mapped=\([01]\).*/\1 \2 \3/p' \
    "$BENCH_TMP/out" | awk -v e="$end" '{ printf "%.1f %d %d\n", e * 1000 - $1 / 1000, $2, $3 }'
}

# The visible windows of a process, one id a line.
windows_of() {
  xdotool search --onlyvisible --pid "$1" 2>/dev/null || true
}

# One run of the real program: prints "<ms from the Quit key to process end>".
quit_real() {
  local wait_seconds=$1 app main start end before
  "$BUILD_DIR/app/hexmonger" >/dev/null 2>&1 &
  app=$!
  BENCH_PIDS+=("$app")
  for _ in $(seq 1 400); do
    main=$(xdotool search --onlyvisible --name '^Hexmonger$' 2>/dev/null | head -n1 || true)
    [[ -n $main ]] && break
    sleep 0.01
  done
  [[ -n $main ]] || { echo "the main window did not come up" >&2; exit 1; }
  sleep "$wait_seconds"
  before=$(windows_of "$app" | wc -l)
  xdotool windowfocus --sync "$main" key alt+f
  for _ in $(seq 1 200); do
    (($(windows_of "$app" | wc -l) > before)) && break  # the menu is open
    sleep 0.005
  done
  start=$EPOCHREALTIME
  xdotool key q
  wait "$app" 2>/dev/null || true
  end=$EPOCHREALTIME
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f\n", (e - s) * 1000 }'
}

report() {  # label, file of runs (milliseconds in the first column)
  printf '%-58s median %6.1f ms, largest %6.1f ms (target %d ms)\n' "$1" \
    "$(cut -d' ' -f1 "$2" | bench_median)" "$(cut -d' ' -f1 "$2" | sort -g | tail -n1)" "$TARGET_MS"
}

echo
for platform in offscreen xcb; do
  : >"$BENCH_TMP/start" && : >"$BENCH_TMP/loading" && : >"$BENCH_TMP/playing"
  quit_inside "$platform" >/dev/null  # warms the file cache; not counted
  for ((i = 0; i < RUNS; i++)); do
    quit_inside "$platform" >>"$BENCH_TMP/start"
    quit_inside "$platform" --quit-while-loading >>"$BENCH_TMP/loading"
    quit_inside "$platform" --quit-when-playing >>"$BENCH_TMP/playing"
  done
  for state in start loading playing; do
    case $state in
      start) label="Quit as soon as the window is drawn:" ;;
      loading) label="Quit while FluidSynth loads:" ;;
      playing) label="Quit after a second of music:" ;;
    esac
    report "$platform, $label" "$BENCH_TMP/$state"
    echo "    (when chosen: FluidSynth mapped in $(awk '$3' "$BENCH_TMP/$state" | wc -l), music playing in $(awk '$2' "$BENCH_TMP/$state" | wc -l) of $RUNS runs)"
  done
done

: >"$BENCH_TMP/real_start" && : >"$BENCH_TMP/real_playing" && : >"$BENCH_TMP/xdotool"
for ((i = 0; i < RUNS; i++)); do
  quit_real 0 >>"$BENCH_TMP/real_start"
  quit_real 3 >>"$BENCH_TMP/real_playing"
  start=$EPOCHREALTIME
  xdotool key ctrl
  awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.1f\n", (e - s) * 1000 }' >>"$BENCH_TMP/xdotool"
done
report "hexmonger, Xvfb, Quit from the File menu at once:" "$BENCH_TMP/real_start"
report "hexmonger, Xvfb, Quit from the File menu after 3 s of music:" "$BENCH_TMP/real_playing"
printf '    (xdotool alone, start to end, sending one key: median %.1f ms)\n' \
  "$(bench_median <"$BENCH_TMP/xdotool")"
echo "(load average now: $(cut -d' ' -f1-3 /proc/loadavg))"
