#!/usr/bin/env bash
# End to end with the keyboard alone, on the real binary in a virtual X
# server: the typical request done twice in one run, so that the second time
# the item dialog is the same window shown again. No click, and no access key
# for the page or the code button: Tab walks to them and Space presses them;
# the block commands use their menu accelerators. Both numbers typed must
# reach the X clipboard.
# Usage: keyboard_request.sh <hexmonger binary> <repository root>
set -euo pipefail
BINARY=$1
ROOT=$2
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/x11.sh"

x11_start_in_seeded_folder "$ROOT"
start_hexmonger "$BINARY"
MAIN=$(wait_for "the main window" window_named Hexmonger)
sleep 0.3


# New Code; from the first button of the bottom row, Tab to "Interactive
# Codes" and press it, which takes the focus to the page's first code, "Get an
# Item"; press that, type the number into the dialog and confirm with Enter;
# End Code. Prints the item dialog's window.
item_by_keys() {
  local number=$1 items
  send_keys "$MAIN" ctrl+a
  send_keys "$MAIN" Tab space
  send_keys "$MAIN" space
  items=$(wait_for "the item dialog" window_named "Item to Give")
  type_text "$items" "$number"
  send_keys "$items" Return
  wait_for "the item dialog to go" bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Item to Give\$') ]] && echo gone" >/dev/null
  send_keys "$MAIN" ctrl+s
  echo "$items"
}

FIRST=$(item_by_keys 80)
send_keys "$MAIN" ctrl+c
dismiss_message_box "$MAIN" >/dev/null
expect_clipboard "[1D 0E FF 50]" "after the first request"
echo "ok: New Code, Tab, Space, Space, 80, Enter, End Code, Copy put [1D 0E FF 50] on the X clipboard"

SECOND=$(item_by_keys 81)
[[ "$SECOND" == "$FIRST" ]] || fail "the item dialog was made anew ($FIRST, then $SECOND), not shown again"
send_keys "$MAIN" ctrl+c
dismiss_message_box "$MAIN" >/dev/null
expect_clipboard "[1D 0E FF 50][1D 0E FF 51]" "after the second request"
echo "ok: the same keys again: the item dialog, shown again, took 81 and the block reads [1D 0E FF 50][1D 0E FF 51]"

quit_hexmonger "$MAIN"
echo "1 passed, 0 failed"
