#!/usr/bin/env bash
# End to end on the real binary in a virtual X server: a user builds codes and
# text with keys and clicks from outside the process, the X clipboard is read
# from outside, and what the program leaves on disk is checked after Quit.
# Usage: typical_request.sh <hexmonger binary> <repository root> <folder for screenshots>
set -euo pipefail
BINARY=$1
ROOT=$2
SHOTS=$3
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/x11.sh"

mkdir -p "$SHOTS"
x11_start_in_seeded_folder "$ROOT"
start_hexmonger "$BINARY"

# The splash screen comes first, then the main window.
wait_for "the splash screen" xdotool search --onlyvisible --pid "$APP" >/dev/null
MAIN=$(wait_for "the main window" window_named Hexmonger)
sleep 0.3


BOTTOM_ROW_Y=4207             # middle of the bottom-row buttons
bottom_row_x() { echo $(($1 + 607)); }

# ---- The typical request: New Code, Get an Item 80, End Code, Copy.
send_keys "$MAIN" ctrl+a
click_twips "$MAIN" "$(bottom_row_x 1320)" "$BOTTOM_ROW_Y"    # "Interactive Codes"
click_twips "$MAIN" 1627 1087                                  # "Get an Item"
ITEMS=$(wait_for "the item dialog" window_named "Item to Give")
sleep 0.2
import -window "$ITEMS" "$SHOTS/e2e-item-dialog.png"
type_text "$ITEMS" "80"
send_keys "$ITEMS" Return
wait_for "the item dialog to go" bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Item to Give\$') ]] && echo gone" >/dev/null
send_keys "$MAIN" ctrl+s
send_keys "$MAIN" ctrl+c
dismiss_message_box "$MAIN" >/dev/null
expect_clipboard "[1D 0E FF 50]" "the typical request"
echo "ok: the typical request puts [1D 0E FF 50] on the X clipboard"

# ---- Text with brackets and trailing spaces, a code with two fragments, and
# a code right after it that Show Block merges into the first.
send_keys "$MAIN" F3
TEXT=$(wait_for "the text dialog" window_named Text)
type_text "$TEXT" "Hi [you]  "
send_keys "$TEXT" Return
send_keys "$MAIN" ctrl+a
click_twips "$MAIN" "$(bottom_row_x 0)" "$BOTTOM_ROW_Y"       # "Basic Text Codes"
click_twips "$MAIN" 1162 967                                   # "New Line"
click_twips "$MAIN" 2332 967                                   # "Clear Window"
send_keys "$MAIN" ctrl+s
send_keys "$MAIN" ctrl+a
click_twips "$MAIN" 1162 967                                   # "New Line"
send_keys "$MAIN" ctrl+s
import -window "$MAIN" "$SHOTS/e2e-main-window.png"

send_keys "$MAIN" ctrl+c                                       # copy 2: before the merge
dismiss_message_box "$MAIN" >/dev/null
expect_clipboard "[1D 0E FF 50]Hi [you]  [00 18 06][00]" "before Show Block"
send_keys "$MAIN" F2
dismiss_message_box "$MAIN" >/dev/null
send_keys "$MAIN" ctrl+c                                       # copy 3: after the merge
dismiss_message_box "$MAIN" >/dev/null
expect_clipboard "[1D 0E FF 50]Hi [you]  [00 18 06 00]" "after Show Block"
echo "ok: text kept exactly, adjacent codes merged by Show Block"

# ---- Copies 4 and 5: the fifth brings the award and reveals Thank You Mode.
send_keys "$MAIN" ctrl+c
dismiss_message_box "$MAIN" >/dev/null
send_keys "$MAIN" ctrl+c
dismiss_message_box "$MAIN" >/dev/null
HEIGHT_BEFORE=$(window_height "$MAIN")
send_keys "$MAIN" alt+s
sleep 0.3
xdotool key t
sleep 0.3
HEIGHT_AFTER=$(window_height "$MAIN")
((HEIGHT_AFTER == HEIGHT_BEFORE + 30)) || fail "Thank You Mode did not grow the window ($HEIGHT_BEFORE -> $HEIGHT_AFTER)"
echo "ok: the fifth copy revealed Thank You Mode"

# ---- Quit through the File menu with the keyboard.
quit_hexmonger "$MAIN"

[[ -f Choices.zub && ! -e Choices.mid ]] || fail "the music is not at rest: $(ls)"
[[ "$(slot_count Secrets.ini 5)" == 72 ]] || fail "slot 5 Count is $(slot_count Secrets.ini 5)"
[[ "$(slot_code Secrets.ini 4)" == ":)Wow" ]] || fail "slot 4 Code is '$(slot_code Secrets.ini 4)'"
echo "ok: Quit left Choices.zub at rest and Secrets.ini with the launch and the award"
echo "1 passed, 0 failed"
