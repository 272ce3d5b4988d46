#!/usr/bin/env bash
# Takes screenshots of the real program in a virtual X server: the main window
# with each of its seven pages (with a code open, so the pages are usable) and
# both button pages. Usage: scripts/screenshots.sh [output folder]
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=${1:-$ROOT/build/screenshots}
BINARY=${HEXMONGER_BINARY:-$ROOT/build/app/hexmonger}
mkdir -p "$OUT"
if [[ -z "${HEXMONGER_IN_XVFB:-}" ]]; then
  HEXMONGER_IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$OUT"
fi

WORK=$(mktemp -d)
trap 'kill "$PID" 2>/dev/null || true; rm -rf "$WORK"' EXIT
bash "$ROOT/scripts/seed-workdir.sh" "$WORK"
cd "$WORK"
"$BINARY" &
PID=$!

WINDOW=""
for _ in $(seq 1 100); do
  WINDOW=$(xdotool search --onlyvisible --name '^Hexmonger$' 2>/dev/null | head -n1 || true)
  [[ -n "$WINDOW" ]] && break
  sleep 0.1
done
[[ -n "$WINDOW" ]] || { echo "The main window did not come up." >&2; exit 1; }
sleep 0.5

# Positions are designed in twips; 15 twips make a pixel. The client area is
# 316 pixels high, so whatever the window has above that is its menu bar.
eval "$(xdotool getwindowgeometry --shell "$WINDOW")"
MENU_BAR=$((HEIGHT - 316))
click_bottom_row() {  # left edge of the button in twips
  local x=$((($1 + 607) / 15)) y=$((MENU_BAR + (3720 + 487) / 15))
  xdotool mousemove --window "$WINDOW" "$x" "$y" click 1
  sleep 0.2
}

xdotool windowfocus --sync "$WINDOW" key ctrl+a
sleep 0.2
import -window "$WINDOW" "$OUT/page-text.png"
click_bottom_row 1320 && import -window "$WINDOW" "$OUT/page-interactive.png"
click_bottom_row 2640 && import -window "$WINDOW" "$OUT/page-teleport.png"
click_bottom_row 3960 && import -window "$WINDOW" "$OUT/page-window.png"
click_bottom_row 5280 && import -window "$WINDOW" "$OUT/button-page-2.png"
click_bottom_row 1320 && import -window "$WINDOW" "$OUT/page-sfx.png"
click_bottom_row 2640 && import -window "$WINDOW" "$OUT/page-links.png"
click_bottom_row 3960 && import -window "$WINDOW" "$OUT/page-plot.png"
click_bottom_row 0 && import -window "$WINDOW" "$OUT/button-page-1.png"
echo "Screenshots in $OUT"
