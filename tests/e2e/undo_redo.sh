#!/usr/bin/env bash
# End to end with the keyboard alone, on the real binary in a virtual X
# server: a cancelled item dialog writes nothing, and Ctrl+Z and Ctrl+Y walk
# the block back and forth, as the X clipboard shows.
# Usage: undo_redo.sh <hexmonger binary> <repository root>
set -euo pipefail
BINARY=$1
ROOT=$2
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/x11.sh"

x11_start_in_seeded_folder "$ROOT"
start_hexmonger "$BINARY" --no-music
MAIN=$(wait_for "the main window" window_named Hexmonger)
sleep 0.3

wait_for_item_dialog_to_go() {
  wait_for "the item dialog to go" bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Item to Give\$') ]] && echo gone" >/dev/null
}

# With a code open and the focus on the bottom row: Tab to "Interactive
# Codes", Space takes the focus to "Get an Item", Space presses it. Prints the
# item dialog's window.
open_item_dialog() {
  local items
  send_keys "$MAIN" Tab space
  send_keys "$MAIN" space
  items=$(wait_for "the item dialog" window_named "Item to Give")
  echo "$items"
}

# 1. Get an Item 80.
send_keys "$MAIN" ctrl+a
ITEMS=$(open_item_dialog)
type_text "$ITEMS" 80
send_keys "$ITEMS" Return
wait_for_item_dialog_to_go

# 2. Get an Item again, 99 typed, then Escape: nothing is written.
send_keys "$MAIN" space
ITEMS=$(wait_for "the item dialog again" window_named "Item to Give")
type_text "$ITEMS" 99
send_keys "$ITEMS" Escape
wait_for_item_dialog_to_go

# 3. End Code, then a third code with 81 and its End Code.
send_keys "$MAIN" ctrl+s
send_keys "$MAIN" ctrl+a
ITEMS=$(open_item_dialog)
type_text "$ITEMS" 81
send_keys "$ITEMS" Return
wait_for_item_dialog_to_go
send_keys "$MAIN" ctrl+s

# 4. and 5. Three steps back: End Code, the item, New Code.
send_keys "$MAIN" ctrl+z ctrl+z ctrl+z
send_keys "$MAIN" ctrl+c
dismiss_message_box "$MAIN" >/dev/null
expect_clipboard "[1D 0E FF 50]" "after three undos"
echo "ok: the cancelled dialog wrote nothing, and Ctrl+Z three times left [1D 0E FF 50]"

# 6. Three steps again, then Copy.
send_keys "$MAIN" ctrl+y ctrl+y ctrl+y
send_keys "$MAIN" ctrl+c
dismiss_message_box "$MAIN" >/dev/null
expect_clipboard "[1D 0E FF 50][1D 0E FF 51]" "after three redos"
echo "ok: Ctrl+Y three times gave [1D 0E FF 50][1D 0E FF 51] back"

quit_hexmonger "$MAIN"
echo "1 passed, 0 failed"
