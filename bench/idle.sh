#!/usr/bin/env bash
# Idle cost: the CPU time Hexmonger uses over SECONDS with the main window
# open, the caption animation running, Thank You Mode on and the music playing
# on the real FluidSynth player into the null sink (there is no sound server
# in the benchmark's runtime folder). Three runs: under Xvfb with the initial
# credits text (41 lines), under Xvfb with the restore text (one line of 3,985
# characters, scrolled after a switch-off and on), and offscreen. Under Xvfb it
# also reports the X server's CPU time over the whole run, start-up included.
# Then the floor: a bare Qt program woken every 20 ms, and the same redrawing
# a strip of text each time. Last, the marquee on its own (Thank You Mode
# with neither music nor caption animation), with the initial and with the
# restore text, against that floor, RUNS alternating runs of SECONDS/3 each,
# under Xvfb and offscreen: the medians and their ratio beside the target;
# and, to tell the marquee from the window around it, the floor's own strip
# ticking in the marquee's place in the main window.
#
# Usage: bash bench/idle.sh [SECONDS=30] [RUNS=5]
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"
SECONDS_IDLE=${1:-30}
RUNS=${2:-5}
MARQUEE_TARGET=1.20

bench_build bench_idle bench_repaint_floor
echo "Machine: $(bench_machine)"
bench_start_x

run() {
  local platform=$1 before after
  shift
  local work
  work=$(bench_workdir)
  before=$(bench_cpu_seconds "$XVFB_PID")
  (cd "$work" && QT_QPA_PLATFORM=$platform "$BENCH_BIN/bench_idle" "$SECONDS_IDLE" "$@" 2>/dev/null) |
    grep -v '^thread '
  after=$(bench_cpu_seconds "$XVFB_PID")
  if [[ $platform == xcb ]]; then
    echo "x_server_cpu_s=$(echo "$after - $before" | bc -l | awk '{ printf "%.2f", $1 }') (whole run)"
  fi
  echo
}

echo
run xcb
run xcb --restore-text
run offscreen
# The least any marquee redrawn every 20 ms costs here, for comparison.
for platform in xcb offscreen; do
  QT_QPA_PLATFORM=$platform "$BENCH_BIN/bench_repaint_floor" 10 --no-draw 2>/dev/null
  QT_QPA_PLATFORM=$platform "$BENCH_BIN/bench_repaint_floor" 10 2>/dev/null
done
echo "Target: at most 1 % of one core (cpu_percent_of_one_core)."

# The marquee against the floor that any 20 ms marquee of that size has.
cpu_percent() {
  sed -n 's/.*cpu_percent_of_one_core=\([0-9.]*\).*/\1/p'
}
echo
marquee_alone() {  # platform, extra bench_idle arguments
  local platform=$1 work
  shift
  work=$(bench_workdir)
  (cd "$work" && QT_QPA_PLATFORM=$platform "$BENCH_BIN/bench_idle" $((SECONDS_IDLE / 3)) \
    --silent --no-caption "$@" 2>/dev/null) | cpu_percent
}
for platform in xcb offscreen; do
  : >"$BENCH_TMP/initial" && : >"$BENCH_TMP/restore" && : >"$BENCH_TMP/inside" && : >"$BENCH_TMP/floor"
  for ((i = 0; i < RUNS; i++)); do
    marquee_alone "$platform" >>"$BENCH_TMP/initial"
    QT_QPA_PLATFORM=$platform "$BENCH_BIN/bench_repaint_floor" $((SECONDS_IDLE / 3)) 2>/dev/null |
      cpu_percent >>"$BENCH_TMP/floor"
    marquee_alone "$platform" --restore-text >>"$BENCH_TMP/restore"
    marquee_alone "$platform" --floor-strip >>"$BENCH_TMP/inside"
  done
  floor=$(bench_median <"$BENCH_TMP/floor")
  inside=$(bench_median <"$BENCH_TMP/inside")
  for text in initial restore; do
    marquee=$(bench_median <"$BENCH_TMP/$text")
    printf '%-10s marquee alone, %-7s text %.2f %%, floor %.2f %% of one core: %.2fx (target %sx)\n' \
      "$platform" "$text" "$marquee" "$floor" "$(echo "$marquee / $floor" | bc -l)" "$MARQUEE_TARGET"
  done
  printf "%-10s   (the floor's strip in the marquee's place in the main window: %.2f %%, %.2fx the bare floor; medians of %d)\n" \
    "$platform" "$inside" "$(echo "$inside / $floor" | bc -l)" "$RUNS"
done
echo "(load average now: $(cut -d' ' -f1-3 /proc/loadavg))"
