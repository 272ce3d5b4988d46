#!/usr/bin/env bash
# End to end: what "Secrets.ini" carries between runs of the real program. Two
# starts count two launches; a trigger written by hand brings the message and
# unlocks Hacker Music, which then switches the music file on disk.
# Usage: secrets_unlocks.sh <hexmonger binary> <repository root>
set -euo pipefail
BINARY=$1
ROOT=$2
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/x11.sh"

x11_start_in_seeded_folder "$ROOT"

# Two plain starts.
for run in 1 2; do
  start_hexmonger "$BINARY"
  MAIN=$(wait_for "the main window" window_named Hexmonger)
  quit_hexmonger "$MAIN"
done
[[ "$(slot_count Secrets.ini 5)" == 144 ]] || fail "after two starts slot 5 Count is $(slot_count Secrets.ini 5)"
echo "ok: two starts count 144 in slot 5"

# The trigger, written into slot 1's Code by hand.
printf 'Qz   ' | dd of=Secrets.ini bs=1 seek=18 conv=notrunc 2>/dev/null
start_hexmonger "$BINARY"
# The message comes while the main window loads, before it is drawn: the only
# window named Hexmonger then is the message box.
BOX=$(dismiss_message_box "")
MAIN=$(wait_for "the main window" window_named Hexmonger)
[[ "$MAIN" != "$BOX" ]] || fail "the main window came up before the message was dismissed"
[[ "$(slot_code Secrets.ini 3)" == "8026 " ]] || fail "slot 3 Code is '$(slot_code Secrets.ini 3)'"
[[ -f Tklog.zub ]] || fail "Tklog.zub is missing before the switch"
send_keys "$MAIN" alt+s
sleep 0.3
xdotool key k
wait_for "Tklog.mid" bash -c '[[ -f Tklog.mid && ! -e Tklog.zub ]] && echo yes' >/dev/null
echo "ok: the trigger brought the message and unlocked Hacker Music"
quit_hexmonger "$MAIN"
[[ -f Choices.zub && ! -e Choices.mid && -f Tklog.mid ]] || fail "files after Quit: $(ls)"
[[ "$(slot_count Secrets.ini 5)" == 216 ]] || fail "slot 5 Count is $(slot_count Secrets.ini 5)"
echo "ok: Quit put Choices.mid away and left Tklog.mid under its playing name"
echo "1 passed, 0 failed"
