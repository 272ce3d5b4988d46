#!/usr/bin/env bash
# End to end on the real binary in a virtual X server: codes whose bytes the
# game reads differently from the order of their captions (a town from
# "Teleport Locations", two skills of "Give PSI", the affliction "Solidified"),
# built with clicks and keys from outside the process; the X clipboard must
# hold exactly the codes the game expects.
# Usage: game_codes.sh <hexmonger binary> <repository root>
set -euo pipefail
BINARY=$1
ROOT=$2
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/x11.sh"

x11_start_in_seeded_folder "$ROOT"
start_hexmonger "$BINARY"
MAIN=$(wait_for "the main window" window_named Hexmonger)
sleep 0.3

# ---- "Teleport Locations", Onett: the first entry of the list, the game's town 01.
send_keys "$MAIN" ctrl+a
click_twips "$MAIN" 5407 1657                     # "Teleport Locations"
TOWNS=$(wait_for "the town picker" window_named "Teleport-able Towns")
send_keys "$TOWNS" Down                           # from nothing chosen to the first town
send_keys "$TOWNS" Return
wait_for "the town picker to go" bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Teleport-able Towns\$') ]] && echo gone" >/dev/null
send_keys "$MAIN" ctrl+s

# ---- "Give PSI": Ness learns Teleport β, then Poo learns Starstorm Ω.
send_keys "$MAIN" ctrl+a
click_twips "$MAIN" 5887 4207                     # "Next..."
click_twips "$MAIN" 4567 4207                     # "Plot-Defining Codes"
click_twips "$MAIN" 4635 1222                     # "Teleport β"
click_twips "$MAIN" 6067 1327                     # "Give PSI"
click_twips "$MAIN" 3600 1402                     # "Poo"
click_twips "$MAIN" 4635 1732                     # "Starstorm Ω"
click_twips "$MAIN" 6067 1327                     # "Give PSI"
send_keys "$MAIN" ctrl+s

# ---- "Afflict" with "Solidified", the 13th entry of the list, picked with the keys.
send_keys "$MAIN" ctrl+a
click_twips "$MAIN" 607 4207                      # "Previous"
click_twips "$MAIN" 1927 4207                     # "Interactive Codes"
click_twips "$MAIN" 4080 967                      # into the affliction list's field
send_keys "$MAIN" --repeat 13 Down
click_twips "$MAIN" 4807 1507                     # "Afflict"
send_keys "$MAIN" ctrl+s

send_keys "$MAIN" ctrl+c
dismiss_message_box "$MAIN" >/dev/null
EXPECTED="[1C 06 01][1F 71 01 04 1F 71 04 03][0E 01 0D 01 1B 04 1B 00 1B 01 19 05 00 03 05]"
expect_clipboard "$EXPECTED" "the copied block"
echo "ok: Onett, Teleport β, Starstorm Ω and Solidified reach the X clipboard as the game reads them"

quit_hexmonger "$MAIN"
echo "1 passed, 0 failed"
