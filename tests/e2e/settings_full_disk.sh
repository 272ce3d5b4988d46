#!/usr/bin/env bash
# End to end on the real binary: the settings folder on a disk that is nearly
# full. The preferences hold the music turned off; a first run keeps a short
# text in Explain Codes; then the disk is filled to 8 kB free and a second run
# pastes 20 kB into Explain Codes and quits. Keeping that text must fail
# without costing anything: every settings file byte for byte as before, the
# music still off. Prints each file's size before and after.
# Needs a small tmpfs of its own, so it runs as root; elsewhere it is skipped
# (exit 77), and settings_tests stand in with a write that fails partway.
# Usage: settings_full_disk.sh <hexmonger binary> <repository root>
set -euo pipefail
BINARY=$1
ROOT=$2
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/x11.sh"

DISK=$X11_CONFIG_HOME
if ! mount -t tmpfs -o size=256k,mode=0700 tmpfs "$DISK" 2>/dev/null; then
  rm -rf "$DISK"
  echo "SKIP: no tmpfs can be mounted here"
  exit 77
fi
x11_start_in_seeded_folder "$ROOT"
cleanup_disk() {
  umount -l "$DISK" 2>/dev/null || true
  x11_cleanup
  rm -rf "$WORK"
}
trap cleanup_disk EXIT
FOLDER=$DISK/Hexmonger
mkdir -p "$FOLDER"
printf '[ccscript]\ncommands=true\n\n[music]\non=false\n' >"$FOLDER/Hexmonger.ini"

sizes() {
  local name
  for name in Hexmonger.ini State.ini; do
    [[ -e "$FOLDER/$name" ]] && printf '%s %s bytes; ' "$name" "$(stat -c %s "$FOLDER/$name")"
  done
  grep -q '^on=false' "$FOLDER/Hexmonger.ini" && echo "music off" || echo "music on"
}

# ---- First run: a short text kept in Explain Codes.
start_hexmonger "$BINARY" --no-music
MAIN=$(wait_for "the main window" window_named Hexmonger)
send_keys "$MAIN" F5
EXPLAIN=$(wait_for "the explain window" window_named "Explain Codes")
type_text "$EXPLAIN" "[1D 0E FF 50]"
send_keys "$EXPLAIN" Escape
sleep 0.3
quit_hexmonger "$MAIN"
BEFORE=$(snapshot_folder "$FOLDER")
echo "before: $(sizes)"

# ---- The disk filled to 8 kB free; a second run pastes 20 kB and quits.
FREE=$(df --output=avail -B1 "$DISK" | tail -n1)
head -c $((FREE - 8192)) /dev/zero >"$DISK/filler"
echo "free: $(df --output=avail -B1 "$DISK" | tail -n1) bytes"
start_hexmonger "$BINARY" --no-music
MAIN=$(wait_for "the main window" window_named Hexmonger)
head -c 20480 /dev/zero | tr '\0' 'A' >"$WORK/pasted.txt"
xclip -quiet -selection clipboard -i "$WORK/pasted.txt" 2>/dev/null &
X11_PIDS+=($!)
send_keys "$MAIN" F5
EXPLAIN=$(wait_for "the explain window" window_named "Explain Codes")
send_keys "$EXPLAIN" ctrl+a ctrl+v
sleep 1
send_keys "$EXPLAIN" Escape
sleep 0.3
quit_hexmonger "$MAIN"
echo "after: $(sizes)"

expect_snapshot "$FOLDER" "$BEFORE" "a settings file changed on the full disk"
echo "ok: on the full disk every settings file is as it was, the music still off"
echo "1 passed, 0 failed"
