#!/usr/bin/env bash
# Takes screenshots of the real program in a virtual X server, for a person to
# look at: the splash screen, each page of the main window (with a code open,
# so the pages are usable), both button pages, every dialog in each of its
# modes, Explain Codes, the Game Preview, the About box, Thank You Mode and
# Secret Descriptions.
# Usage: scripts/screenshots.sh [--docs] [output folder]   (default: build/screenshots)
# --docs also refreshes the pictures the README and the AppStream metadata
# show, in docs/: the main window with a code open, Explain Codes and the
# Game Preview.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
DOCS=
if [[ ${1:-} == --docs ]]; then
  DOCS=$ROOT/docs
  shift
fi
OUT=${1:-$ROOT/build/screenshots}
BINARY=${HEXMONGER_BINARY:-$ROOT/build/app/hexmonger}
source "$ROOT/tests/e2e/x11.sh"
X11_DEADLINE=$((SECONDS + 300))
mkdir -p "$OUT"

WORK=$(mktemp -d)
trap 'x11_cleanup; rm -rf "$WORK"' EXIT
bash "$ROOT/scripts/seed-workdir.sh" "$WORK"
# Both extras unlocked, so their menu items can be shown too.
printf '%*s' 640 '' | tr ' ' '\0' >"$WORK/Secrets.ini"
printf '8026 ' | dd of="$WORK/Secrets.ini" bs=1 seek=$((2 * 128 + 18)) conv=notrunc 2>/dev/null
printf ':)Wow' | dd of="$WORK/Secrets.ini" bs=1 seek=$((3 * 128 + 18)) conv=notrunc 2>/dev/null

x11_start_server
cd "$WORK"
"$BINARY" &
APP=$!
X11_PIDS+=("$APP")

SPLASH=$(wait_for "the splash screen" xdotool search --onlyvisible --pid "$APP")
sleep 0.3
import -window "$(echo "$SPLASH" | head -n1)" "$OUT/splash.png"
MAIN=$(wait_for "the main window" window_named Hexmonger)
sleep 0.3

BOTTOM_ROW_Y=4207
bottom_row() { click_twips "$MAIN" $(($1 + 607)) "$BOTTOM_ROW_Y"; }
shot_main() { sleep 0.2; import -window "$MAIN" "$OUT/$1.png"; }
# Clicks a button in twips, takes a picture of the dialog it opens, then closes it.
shot_dialog() {
  local name=$1 x=$2 y=$3 caption=$4 dialog
  click_twips "$MAIN" "$x" "$y"
  dialog=$(wait_for "the dialog \"$caption\"" window_named "$caption")
  sleep 0.3
  import -window "$dialog" "$OUT/dialog-$name.png"
  send_keys "$dialog" Escape
  sleep 0.2
}

send_keys "$MAIN" ctrl+a
shot_main page-text
shot_dialog pause 2332 2347 "Pause Length"
shot_dialog font 1162 3037 "Change Font"
shot_dialog fancy 2332 3037 "Fancy Text"
shot_dialog values 4087 967 "Values"
shot_dialog names 5407 967 "Names"
shot_dialog item-names 4087 1657 "Item Names"
shot_dialog towns 5407 1657 "Teleport-able Towns"
bottom_row 1320 && shot_main page-interactive
shot_dialog item-give 1627 1087 "Item to Give"
shot_dialog item-take 1627 1762 "Item to Take"
shot_dialog money-give 1627 2437 "Money to Give"
shot_dialog money-take 1627 3112 "Money to Take"
bottom_row 2640 && shot_main page-teleport
bottom_row 3960 && shot_main page-window
bottom_row 5280 && shot_main button-page-2
bottom_row 1320 && shot_main page-sfx
bottom_row 2640 && shot_main page-links
shot_dialog goto-link 1447 1057 "Goto Link"
shot_dialog goto-and-return 1447 1747 "G-a-R Link"
shot_dialog menu 1447 2887 "Menus"
shot_dialog flags-set 4567 1147 "Event Flags"
shot_dialog flags-reset 4567 2002 "Event Flags"
shot_dialog flags-goto-if 4567 2857 "Event Flags"
bottom_row 3960 && shot_main page-plot
bottom_row 0 && shot_main button-page-1
send_keys "$MAIN" ctrl+s

send_keys "$MAIN" F3
TEXT=$(wait_for "the text dialog" window_named Text)
sleep 0.3
import -window "$TEXT" "$OUT/dialog-text.png"
send_keys "$TEXT" Escape

# Clears the block (File > Clear) and puts `$1` in it as one text entry.
block_of_text() {
  send_keys "$MAIN" alt+f
  sleep 0.3
  xdotool key c
  send_keys "$MAIN" F3
  local text
  text=$(wait_for "the text dialog" window_named Text)
  type_text "$text" "$1"
  send_keys "$text" Return
}

# Explain Codes: a short passage put in the block as text after the block is
# cleared, explained, then the row of its code short of two bytes chosen, the
# whole row shown below the table.
block_of_text "@Take this![1D 0E FF 50][1F 02 74][03 00][19 02]Yes[02 19 02]No[02 1C 07 02 11 12][18 05]Bye"
send_keys "$MAIN" F5
EXPLAIN=$(wait_for "the explain window" window_named "Explain Codes")
send_keys "$EXPLAIN" alt+b
sleep 0.4
import -window "$EXPLAIN" "$OUT/explain-codes.png"
send_keys "$EXPLAIN" alt+p ctrl+End Up
sleep 0.3
import -window "$EXPLAIN" "$OUT/explain-codes-row.png"
send_keys "$EXPLAIN" Escape

# Game Preview: a passage of dialogue with a name in it and a word too wide
# for a line, in the built-in font, its first finding chosen.
block_of_text "@Well, [1C 02 01]! You made it at last. Supercalifragilisticexpialidocious![03 00]@Take this with you.[13 02]"
send_keys "$MAIN" F6
PREVIEW=$(wait_for "the preview window" window_named "Game Preview")
sleep 0.4
send_keys "$PREVIEW" alt+i Down Up
sleep 0.3
import -window "$PREVIEW" "$OUT/game-preview.png"
send_keys "$PREVIEW" Escape

send_keys "$MAIN" alt+h
sleep 0.3
xdotool key u
ABOUT=$(wait_for "the About box" window_named "Cheesey Madness!")
sleep 0.8
import -window "$ABOUT" "$OUT/about.png"
send_keys "$ABOUT" Return

send_keys "$MAIN" alt+s
sleep 0.3
xdotool key t
sleep 1
shot_main thank-you-mode

send_keys "$MAIN" F4
BOX=$(wait_for "the both-found message" other_window_named Hexmonger "$MAIN")
send_keys "$BOX" Return
SECRETS=$(wait_for "Secret Descriptions" window_named "Secret Descriptions")
sleep 0.3
import -window "$SECRETS" "$OUT/secret-descriptions.png"
send_keys "$SECRETS" Return

echo "Screenshots in $OUT"
if [[ -n $DOCS ]]; then
  mkdir -p "$DOCS"
  cp "$OUT/page-interactive.png" "$DOCS/main-window.png"
  cp "$OUT/explain-codes-row.png" "$DOCS/explain-codes.png"
  cp "$OUT/game-preview.png" "$DOCS/game-preview.png"
  echo "Pictures for the README in $DOCS"
fi
