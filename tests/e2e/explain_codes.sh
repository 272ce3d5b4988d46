#!/usr/bin/env bash
# End to end on the real binary in a virtual X server: "Explain Codes" worked
# with the keyboard alone. A text entry holding a code two bytes short goes
# into the block; F5 opens the window, "Explain the Block" (Alt+B) explains
# it, and cells of the table and the characters a row selects are read back
# through the X clipboard. The main window keeps working beside it.
# Usage: explain_codes.sh <hexmonger binary> <repository root> <folder for screenshots>
set -euo pipefail
BINARY=$1
ROOT=$2
SHOTS=$3
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/x11.sh"

mkdir -p "$SHOTS"
x11_start_in_seeded_folder "$ROOT"
start_hexmonger "$BINARY"
MAIN=$(wait_for "the main window" window_named Hexmonger)
sleep 0.3


# ---- The block: one text entry, a code two bytes short of its arguments.
send_keys "$MAIN" F3
TEXT=$(wait_for "the text dialog" window_named Text)
type_text "$TEXT" "[18 05]Hello"
send_keys "$TEXT" Return
wait_for "the text dialog to go" bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Text\$') ]] && echo gone" >/dev/null

# ---- F5 opens the window with the keyboard in its text box; Alt+B explains the block.
send_keys "$MAIN" F5
EXPLAIN=$(wait_for "the explain window" window_named "Explain Codes")
sleep 0.3
send_keys "$EXPLAIN" alt+b
sleep 0.4
import -window "$EXPLAIN" "$SHOTS/e2e-explain-codes.png"

# Tab to Read as, to the button, into the table (its first row), then along the row.
send_keys "$EXPLAIN" Tab Tab Tab Right Right ctrl+c
expect_clipboard "Force text alignment" "the first row's code"
send_keys "$EXPLAIN" Right Right ctrl+c
expect_clipboard 'Lacks 2 argument bytes: the game reads "He" of the text that follows as them.' \
  "the first row's problem"
echo "ok: Alt+B explained the block; the first row names the code and says what it lacks"

# The row chose its characters in the text box: back there, copy the selection.
send_keys "$EXPLAIN" shift+Tab shift+Tab shift+Tab ctrl+c
expect_clipboard "[18 05]He" "the characters of the first row"
send_keys "$EXPLAIN" Tab Tab Tab Down ctrl+Home Down
send_keys "$EXPLAIN" shift+Tab shift+Tab shift+Tab ctrl+c
expect_clipboard "llo" "the characters of the second row"
echo "ok: choosing a row selects its characters in the text"

# ---- Modeless: the main window copies its block while the window stays up.
send_keys "$MAIN" ctrl+c
dismiss_message_box "$MAIN" >/dev/null
expect_clipboard "[18 05]Hello" "the main window's copy"
[[ -n "$(window_named "Explain Codes")" ]] || fail "the explain window went away"
echo "ok: the main window works beside the open window"

# ---- Escape closes it; F5 brings it back with its text.
send_keys "$EXPLAIN" Escape
wait_for "the explain window to go" bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Explain Codes\$') ]] && echo gone" >/dev/null
send_keys "$MAIN" F5
EXPLAIN=$(wait_for "the explain window again" window_named "Explain Codes")
sleep 0.3
send_keys "$EXPLAIN" ctrl+a ctrl+c
expect_clipboard "[18 05]Hello" "the text kept in the window"
send_keys "$EXPLAIN" Escape
echo "ok: Escape closed the window, F5 brought it back with its text"

quit_hexmonger "$MAIN"
echo "1 passed, 0 failed"
