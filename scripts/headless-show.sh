#!/usr/bin/env bash
# Runs inside a virtual X server: starts Hexmonger, waits for its main window,
# saves a screenshot of it, then quits through the File menu.
set -euo pipefail
BINARY=$1
SHOT=$2
# A session bus of its own, so that none is started that outlives the program.
BUS_FIFO=$(mktemp -u)
mkfifo "$BUS_FIFO"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$BUS_FIFO" 2>/dev/null &
BUS=$!
read -r -t 20 DBUS_SESSION_BUS_ADDRESS <"$BUS_FIFO"
rm -f "$BUS_FIFO"
export DBUS_SESSION_BUS_ADDRESS

"$BINARY" &
PID=$!
trap 'kill "$PID" "$BUS" 2>/dev/null || true' EXIT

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
kill "$BUS" 2>/dev/null || true
trap - EXIT
echo "Hexmonger has ended."
