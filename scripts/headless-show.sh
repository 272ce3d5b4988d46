#!/usr/bin/env bash
# Runs inside a virtual X server: starts Hexmonger, waits for its main window,
# saves a screenshot of it, then quits through the File menu.
set -euo pipefail
BINARY=$1
SHOT=$2
"$BINARY" &
PID=$!
trap 'kill "$PID" 2>/dev/null || true' EXIT

WINDOW=""
for _ in $(seq 1 100); do
  WINDOW=$(xdotool search --onlyvisible --name '^Hexmonger$' 2>/dev/null | head -n1 || true)
  [[ -n "$WINDOW" ]] && break
  if ! kill -0 "$PID" 2>/dev/null; then
    echo "Hexmonger ended before its window came up." >&2
    exit 1
  fi
  sleep 0.1
done
if [[ -z "$WINDOW" ]]; then
  echo "The main window did not come up." >&2
  exit 1
fi
sleep 0.5
import -window "$WINDOW" "$SHOT"
echo "Screenshot of the main window: $SHOT"

# Quit as a user would: File menu, then Quit.
xdotool windowfocus --sync "$WINDOW" key --clearmodifiers alt+f
sleep 0.3
xdotool key q
for _ in $(seq 1 50); do
  kill -0 "$PID" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$PID" 2>/dev/null; then
  kill "$PID"
fi
wait "$PID" 2>/dev/null || true
trap - EXIT
echo "Hexmonger has ended."
