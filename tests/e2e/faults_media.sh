#!/usr/bin/env bash
# End to end: the real program with its media files in a bad state. Both names
# of the music taken, a music file that is not music, the sound font gone and
# a money icon that is not an icon: each time the program starts, shows no
# message, keeps working, and leaves every file exactly as it found it.
# Usage: faults_media.sh <hexmonger binary> <repository root>
set -euo pipefail
BINARY=$1
ROOT=$2
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/x11.sh"

# "Secrets.ini" is the one file the program is meant to write; it is checked
# on its own (one launch counted) and left out of the folder comparisons.
RECORD='[ /]Secrets\.ini$'
FOLDERS=()
trap 'x11_cleanup; rm -rf "${FOLDERS[@]}"' EXIT
x11_start_server

# A fresh working folder, seeded as for a user, made the current folder.
new_folder() {
  WORK=$(mktemp -d)
  FOLDERS+=("$WORK")
  bash "$ROOT/scripts/seed-workdir.sh" "$WORK"
  cd "$WORK"
}

# Starts the program (the command line is given), waits for the main window
# without any message box before it, and checks that none comes after it.
start_without_message() {
  start_hexmonger "$@"
  MAIN=$(wait_for "the main window" window_named Hexmonger)
  # A message at start would come before the main window and keep it back;
  # give a late one a moment to show too.
  expect_no_message_box "$MAIN" 1
  expect_running "right after the start"
}

# The _NET_WM_ICON property of a window: the pictures of its window icon.
window_icon() {
  xprop -id "$1" _NET_WM_ICON | md5sum
}

# ---- Both names of the normal music taken: nothing is renamed over the other.
new_folder
cp "$ROOT/workdir/Tklog.zub" Choices.mid   # a different piece under the playing name
BEFORE=$(snapshot_folder . "$RECORD")
start_without_message "$BINARY"
item_request_works "$MAIN"
quit_hexmonger "$MAIN"
[[ "$(slot_count Secrets.ini 5)" == 72 ]] || fail "Secrets.ini did not count the launch"
expect_snapshot . "$BEFORE" "with Choices.zub and Choices.mid both there, a file changed" "$RECORD"
echo "ok: Choices.zub and Choices.mid both present: no message, both kept byte for byte"

# ---- A music file that is not music: silence, no message.
new_folder
head -c 3000 /dev/urandom >Choices.zub
BEFORE=$(snapshot_folder . "$RECORD")
start_without_message "$BINARY"
item_request_works "$MAIN"
quit_hexmonger "$MAIN"
[[ "$(slot_count Secrets.ini 5)" == 72 ]] || fail "Secrets.ini did not count the launch"
expect_snapshot . "$BEFORE" "with an unplayable Choices.zub, a file changed" "$RECORD"
echo "ok: an unplayable Choices.zub: no message, the program works, the file is kept"

# ---- The sound font missing. It is hidden, for this one process only, under
# an empty file system mounted over its folder in a mount namespace of its
# own; the system's files are never touched.
SOUND_FONT=/usr/share/sounds/sf2/TimGM6mb.sf2
if [[ ! -e "$SOUND_FONT" ]]; then
  echo "skipped: this machine has no $SOUND_FONT to hide; every other start here runs without it"
elif unshare -m --propagation private true 2>/dev/null; then
  new_folder
  BEFORE=$(snapshot_folder . "$RECORD")
  FONT_BEFORE=$(sha256sum <"$SOUND_FONT")
  start_without_message unshare -m --propagation private bash -c '
    mount -t tmpfs -o size=64k hidden "$(dirname "$1")" || exit 97
    [[ ! -e "$1" ]] || exit 98
    exec "$0"' "$BINARY" "$SOUND_FONT"
  item_request_works "$MAIN"
  quit_hexmonger "$MAIN"
  [[ "$(slot_count Secrets.ini 5)" == 72 ]] || fail "Secrets.ini did not count the launch"
  expect_snapshot . "$BEFORE" "without the sound font, a file changed" "$RECORD"
  [[ "$(sha256sum <"$SOUND_FONT")" == "$FONT_BEFORE" ]] || fail "the system's sound font changed"
  echo "ok: the sound font missing: no message, the program works, files kept"
else
  # Without mount namespaces the in-process player tests cover a missing sound font.
  echo "skipped: no mount namespace here to hide the sound font in"
fi

# ---- "Graph04.ico" not an icon: the money dialog shows without it, no message.
new_folder
printf 'This is not an icon.\n' >Graph04.ico
ICON_BYTES=$(sha256sum <Graph04.ico)
RECORD_OR_ICON='[ /](Secrets\.ini|Graph04\.ico)$'
BEFORE=$(snapshot_folder . "$RECORD_OR_ICON")
start_without_message "$BINARY"

# Opens "Get Money" on the Interactive page with a code open; prints its window.
open_get_money() {
  send_keys "$MAIN" ctrl+a
  click_twips "$MAIN" 1927 4207     # "Interactive Codes"
  click_twips "$MAIN" 1627 2437     # "Get Money"
  wait_for "the money dialog" window_named "Money to Give"
}

MONEY=$(open_get_money)
expect_no_message_box "$MAIN" 1
sleep 0.2
[[ "$(window_icon "$MONEY")" == "$(window_icon "$MAIN")" ]] ||
  fail "the money dialog has an icon of its own although Graph04.ico is not one"
type_text "$MONEY" "500"
send_keys "$MONEY" Return
wait_for "the money dialog to go" bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Money to Give\$') ]] && echo gone" >/dev/null
send_keys "$MAIN" ctrl+s
send_keys "$MAIN" ctrl+c
dismiss_message_box "$MAIN" >/dev/null
expect_clipboard "[1D 08 F4 01]" "the copied block"
[[ "$(sha256sum <Graph04.ico)" == "$ICON_BYTES" ]] || fail "Graph04.ico changed"
echo "ok: Graph04.ico not an icon: the money dialog works without it, no message, the file kept"

# The same look-up with the real icon in place does give the dialog its own
# icon, so the comparison above can tell the two apart.
cp "$ROOT/workdir/Graph04.ico" Graph04.ico
MONEY=$(open_get_money)
sleep 0.2
[[ "$(window_icon "$MONEY")" != "$(window_icon "$MAIN")" ]] ||
  fail "the money dialog shows no icon of its own with the real Graph04.ico"
send_keys "$MONEY" Escape
wait_for "the money dialog to go" bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Money to Give\$') ]] && echo gone" >/dev/null
send_keys "$MAIN" ctrl+s
quit_hexmonger "$MAIN"
[[ "$(slot_count Secrets.ini 5)" == 72 ]] || fail "Secrets.ini did not count the launch"
expect_snapshot . "$BEFORE" "a file other than the icon changed" "$RECORD_OR_ICON"
echo "ok: with the real Graph04.ico the dialog has its icon; every other file kept"
echo "1 passed, 0 failed"
