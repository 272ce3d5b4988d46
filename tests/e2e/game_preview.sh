#!/usr/bin/env bash
# End to end on the real binary in a virtual X server: the game preview
# worked with the keyboard alone. A fixture project (font sheets and widths
# drawn here, a window table) is opened through File > Open Project Folder
# and kept in the settings; a text with a word too wide for a line goes into
# the block; F6 opens "Game Preview", whose first finding is read back
# through the X clipboard; Save Picture writes a PNG that is then looked at:
# the word is cut at the window's edge as the game cuts it, nothing drawn
# past the window.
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
# 6, the space 3), as CoilSnake writes its sheets: an indexed PNG, the
# glyphs colour 0 (white) on colour 1 (black).
PROJECT=$WORK/project
mkdir -p "$PROJECT/Fonts"
for n in 0 1; do
  /usr/bin/python3 - "$PROJECT/Fonts/$n.png" <<'PYTHON'
import struct, sys, zlib
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
rows = b""
for y in range(128):
    row = bytes(0 if (y // 16 * 16 + x // 16 > 0 and x % 16 < 6 and 3 <= y % 16 <= 12) else 1
                for x in range(256))
    rows += b"\0" + row
png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", 256, 128, 8, 3, 0, 0, 0))
       + chunk(b"PLTE", bytes([255, 255, 255, 0, 0, 0])) + chunk(b"IDAT", zlib.compress(rows))
       + chunk(b"IEND", b""))
open(sys.argv[1], "wb").write(png)
PYTHON
  { echo "0: 3"; for i in $(seq 1 127); do echo "$i: 6"; done; } >"$PROJECT/Fonts/${n}_widths.yml"
done
printf '1:\n  X Offset: 12\n  Y Offset: 1\n  Width: 19\n  Height: 8\n' >"$PROJECT/window_configuration_table.yml"
for table in item_configuration_table psi_teleport_dest_table enemy_configuration_table; do
  printf "0:\n  Name: ''\n" >"$PROJECT/$table.yml"
done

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
# 19 x 8 tiles at 2 x: the window, and nothing past it.
[[ $size == 304x128 ]] || fail "the picture is $size, not the window's 304 x 128"
colours=$(convert "$PICTURE" -format %c histogram:info:-)
grep -qi "#F8F8F8" <<<"$colours" || fail "the picture shows no letters"
# The word is cut at the text area's edge (8 + 136 pixels, 288 at 2 x): no ink in the border.
border=$(convert "$PICTURE" -crop 16x128+288+0 +repage -format %c histogram:info:-)
! grep -qi "#F8F8F8" <<<"$border" || fail "letters are drawn past the window's edge"
echo "ok: Save Picture wrote a $size PNG with the letters, cut at the window's edge"

send_keys "$PREVIEW" Escape
quit_hexmonger "$MAIN"
echo "1 passed, 0 failed"
