# shellcheck shell=bash disable=SC2034  # the variables are for the scripts that source this
# Helpers shared by the benchmark scripts; sourced, not run.
# Builds into $HEXMONGER_BUILD_DIR (default build/) with optimisation, as
# scripts/build.sh does, and ends every process it starts by its own id.

set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=$ROOT/${HEXMONGER_BUILD_DIR:-build}
BENCH_BIN=$BUILD_DIR/bench
BENCH_PIDS=()
BENCH_TMP=$(mktemp -d)
# Qt wants a private runtime folder; there is no sound server in it, so the
# music goes to the null sink.
export XDG_RUNTIME_DIR=$BENCH_TMP/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset PULSE_SERVER

bench_cleanup() {
  local pid
  for pid in "${BENCH_PIDS[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  BENCH_PIDS=()
  rm -rf "$BENCH_TMP"
}
trap bench_cleanup EXIT

# Installs what is missing, then configures and builds the given targets.
bench_build() {
  bash "$ROOT/scripts/setup.sh"
  cmake -S "$ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target "$@" >/dev/null
}

# A fresh working folder seeded with the program's files; prints its path.
bench_workdir() {
  local folder
  folder=$(mktemp -d "$BENCH_TMP/work.XXXXXX")
  bash "$ROOT/scripts/seed-workdir.sh" "$folder"
  echo "$folder"
}

# Starts Xvfb on a display number it picks itself and exports DISPLAY.
bench_start_x() {
  local fifo=$BENCH_TMP/displayfd number
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
  BENCH_PIDS+=($!)
  XVFB_PID=$!
  read -r -t 20 number <"$fifo" || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$number"
}

# CPU seconds (user + system) a process has used so far.
bench_cpu_seconds() {
  awk -v tick="$(getconf CLK_TCK)" '{ sub(/.*\) /, ""); print ($12 + $13) / tick }' "/proc/$1/stat"
}

# The median of the numbers on standard input.
bench_median() {
  sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) exit 1; print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One line about the machine and how busy it is.
bench_machine() {
  local model
  model=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
  echo "$(date -u '+%Y-%m-%d %H:%M UTC'); $model, $(nproc) cores, $(awk '{ printf "%.0f", $2 / 1024 / 1024 }' <(grep MemTotal /proc/meminfo)) GiB; Debian $(cat /etc/debian_version), Qt $(pkg-config --modversion Qt6Core), FluidSynth $(pkg-config --modversion fluidsynth); load average $(cut -d' ' -f1-3 /proc/loadavg)"
}
