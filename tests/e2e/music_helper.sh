#!/usr/bin/env bash
# End to end: the music plays in the helper program, and nothing of the
# synthesizer is ever loaded in the program's own process. Playing, the
# program maps the same libraries as a run with --no-music and none of
# FluidSynth; File > Music off ends the helper, on starts another; Quit leaves
# no helper behind.
# Usage: music_helper.sh <hexmonger binary> <repository root>
set -euo pipefail
BINARY=$1
ROOT=$2
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/x11.sh"
x11_start_in_seeded_folder "$ROOT"
# No sound server: the helper plays into the null sink all the same.
unset PULSE_SERVER

libraries() {
  awk '$6 ~ /\.so/ { print $6 }' "/proc/$1/maps" | LC_ALL=C sort -u
}
helper() {
  pgrep -P "$APP" -x hexmonger-music || true
}
maps_fluidsynth() {
  grep -q libfluidsynth "/proc/$1/maps" 2>/dev/null && echo yes
}
toggle_music() {
  send_keys "$MAIN" alt+f
  sleep 0.3
  xdotool key m
}

# The libraries of a run without music, once its window is up.
start_hexmonger "$BINARY" --no-music
MAIN=$(wait_for "the main window" window_named Hexmonger)
sleep 1
SILENT=$(libraries "$APP")
[[ -z "$(helper)" ]] || fail "--no-music started the helper"
quit_hexmonger "$MAIN"

start_hexmonger "$BINARY"
MAIN=$(wait_for "the main window" window_named Hexmonger)
HELPER=$(wait_for "the music's helper" helper)
wait_for "FluidSynth in the helper" maps_fluidsynth "$HELPER" >/dev/null
[[ -z "$(maps_fluidsynth "$APP")" ]] || fail "the program itself maps FluidSynth"
diff <(echo "$SILENT") <(libraries "$APP") ||
  fail "playing, the program maps other libraries than without music (< without, > playing)"
echo "ok: the music plays in helper $HELPER; the program maps what it maps without music"

toggle_music
for _ in $(seq 1 100); do
  [[ -d /proc/$HELPER ]] || break
  sleep 0.05
done
[[ ! -d /proc/$HELPER ]] || fail "music off: the helper is still there"
[[ -z "$(maps_fluidsynth "$APP")" ]] || fail "music off: the program maps FluidSynth"
diff <(echo "$SILENT") <(libraries "$APP") || fail "music off: other libraries than without music"
echo "ok: music off ends the helper; nothing of the synthesizer is left"

toggle_music
AGAIN=$(wait_for "the helper again" helper)
[[ "$AGAIN" != "$HELPER" ]] || fail "music on: the old helper plays"
quit_hexmonger "$MAIN"
for _ in $(seq 1 40); do
  [[ -d /proc/$AGAIN ]] || break
  sleep 0.05
done
[[ ! -d /proc/$AGAIN ]] || fail "after Quit the helper is still there"
echo "ok: music on starts a helper again; Quit leaves none"
