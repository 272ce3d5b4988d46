#!/usr/bin/env bash
# End to end on the real binary in a virtual X server: the game preview
# worked with the keyboard alone. A fixture project (font sheets and widths
# drawn here, a window table) is opened through File > Open Project Folder
# and kept in the settings; a text with a word too wide for a line goes into
# the block; F6 opens "Game Preview", whose first finding is read back
# through the X clipboard; Save Picture writes a PNG that is then looked at.
# Usage: game_preview.sh <hexmonger binary> <repository root> <folder for screenshots>
set -euo pipefail
BINARY=$1
ROOT=$2
SHOTS=$3
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/x11.sh"

mkdir -p "$SHOTS"
x11_start_in_seeded_folder "$ROOT"
export XDG_CONFIG_HOME=$WORK/config   # the settings of this run only

# ---- The fixture project: every glyph a block of ink 6 pixels wide (widths
# 6, the space 3), black on white as CoilSnake writes its sheets.
PROJECT=$WORK/project
mkdir -p "$PROJECT/Fonts"
GLYPHS=
for row in $(seq 0 7); do
  for col in $(seq 0 15); do
    ((row + col > 0)) || continue  # the space is blank
    GLYPHS+="rectangle $((col * 16)),$((row * 16 + 3)) $((col * 16 + 5)),$((row * 16 + 12)) "
  done
done
for n in 0 1; do
  convert -size 256x128 xc:white -fill black -draw "$GLYPHS" "$PROJECT/Fonts/$n.png"
  { echo "0: 3"; for i in $(seq 1 127); do echo "$i: 6"; done; } >"$PROJECT/Fonts/${n}_widths.yml"
done
printf '1:\n  X Offset: 12\n  Y Offset: 1\n  Width: 19\n  Height: 8\n' >"$PROJECT/window_configuration_table.yml"

# Types a path into the file dialog titled $1, opened by the keys before,
# and confirms it; waits until the dialog has gone.
answer_file_dialog() {
  local title=$1 path=$2 dialog
  dialog=$(wait_for "the dialog '$title'" window_named "$title")
  sleep 0.3
  send_keys "$dialog" ctrl+a
  type_text "$dialog" "$path"
  send_keys "$dialog" Return
  wait_for "the dialog '$title' to go" bash -c "[[ -z \$(xdotool search --onlyvisible --name '^$title\$') ]] && echo gone" >/dev/null
}

start_hexmonger "$BINARY"
MAIN=$(wait_for "the main window" window_named Hexmonger)
sleep 0.3

# ---- File > Open Project Folder: the folder typed into the dialog.
send_keys "$MAIN" alt+f
sleep 0.3
xdotool key p
answer_file_dialog "Open Project Folder" "$PROJECT"
wait_for "the settings to keep the folder" \
  grep -F "project=$PROJECT" "$XDG_CONFIG_HOME/Hexmonger/Hexmonger.ini" >/dev/null
echo "ok: the project folder was opened and is kept for the next run"

# ---- A word of 28 letters, 7 pixels each, is 196 pixels: 60 wider than the line.
send_keys "$MAIN" F3
TEXT=$(wait_for "the text dialog" window_named Text)
type_text "$TEXT" "Hi! Supercalifragilisticexpialid"
send_keys "$TEXT" Return
wait_for "the text dialog to go" bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Text\$') ]] && echo gone" >/dev/null

send_keys "$MAIN" F6
PREVIEW=$(wait_for "the preview window" window_named "Game Preview")
sleep 0.5
import -window "$PREVIEW" "$SHOTS/e2e-game-preview.png"
send_keys "$PREVIEW" alt+i Down ctrl+c
expect_clipboard "Page 1, line 2: A word is 60 pixels wider than the line." "the first finding"
echo "ok: F6 shows the text, and the word too wide for a line is listed"

# ---- Save Picture: a PNG of the page at the zoom shown (2 x), looked at.
PICTURE=$WORK/preview.png
send_keys "$PREVIEW" alt+s
answer_file_dialog "Save Picture" "$PICTURE"
wait_for "the picture" bash -c "[[ -s '$PICTURE' ]] && echo written" >/dev/null
sleep 0.3
size=$(identify -format '%wx%h' "$PICTURE")
# 19 x 8 tiles at 2 x; the word runs past the window, so the picture is wider.
width=${size%x*}
[[ ${size#*x} == 128 ]] || fail "the picture is $size, not 128 pixels high"
((width > 304)) || fail "the picture is $size, not wider than the window for the word that runs past it"
colours=$(convert "$PICTURE" -format %c histogram:info:-)
grep -qi "#F8F8F8" <<<"$colours" || fail "the picture shows no letters"
grep -qi "#FF4848" <<<"$colours" || fail "the picture shows nothing past the window's edge"
echo "ok: Save Picture wrote a $size PNG with the letters, and those past the edge in red"

send_keys "$PREVIEW" Escape
quit_hexmonger "$MAIN"
echo "1 passed, 0 failed"
