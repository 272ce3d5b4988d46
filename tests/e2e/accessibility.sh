#!/usr/bin/env bash
# End to end over AT-SPI: the real binary in a virtual X server, on a private
# session bus with its own accessibility bus, seen and worked by
# accessibility_tree.py the way a screen reader or an automation tool would.
# Usage: accessibility.sh <hexmonger binary> <repository root>
set -euo pipefail
BINARY=$1
ROOT=$2
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/x11.sh"

# Debian's own python3, which has pyatspi; never another one earlier on PATH.
PYTHON=/usr/bin/python3
BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher
REGISTRY=/usr/libexec/at-spi2-registryd
for tool in "$PYTHON" "$BUS_LAUNCHER" "$REGISTRY"; do
  [[ -x "$tool" ]] || fail "$tool is missing: run scripts/setup.sh"
done
"$PYTHON" -c 'import pyatspi' 2>/dev/null || fail "pyatspi is missing: run scripts/setup.sh"

WORK=$(mktemp -d)
trap 'x11_cleanup; rm -rf "$WORK"' EXIT
bash "$ROOT/scripts/seed-workdir.sh" "$WORK"
x11_start_server

# Asks a bus a question; prints the answer's value.
bus_call() {
  local bus=$1 destination=$2 path=$3 method=$4
  shift 4
  dbus-send --bus="$bus" --print-reply=literal --reply-timeout=2000 --dest="$destination" \
    "$path" "$method" "$@" 2>/dev/null | sed 's/^ *//'
}

# Nothing of a desktop session the caller may be in: the bus address is ours.
unset AT_SPI_BUS_ADDRESS
# The accessibility bus comes from its launcher, which announces it on the session bus.
"$BUS_LAUNCHER" --launch-immediately 2>/dev/null &
X11_PIDS+=($!)
A11Y_BUS=$(wait_for "the accessibility bus" \
  bus_call "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress)
# The registry is started here, not by bus activation, so that it is ours to end.
AT_SPI_BUS_ADDRESS=$A11Y_BUS "$REGISTRY" >/dev/null 2>&1 &
X11_PIDS+=($!)
has_registry() {
  [[ $(bus_call "$A11Y_BUS" org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry) == *true* ]] && echo yes
}
wait_for "the accessibility registry" has_registry >/dev/null

cd "$WORK"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$BINARY" &
APP=$!
X11_PIDS+=("$APP")
wait_for "the main window" window_named Hexmonger >/dev/null

REMAINING=$((X11_DEADLINE - SECONDS))
((REMAINING > 10)) || fail "no time left for the check"
status=0
AT_SPI_BUS_ADDRESS=$A11Y_BUS timeout "$REMAINING" \
  "$PYTHON" "$HERE/accessibility_tree.py" "$APP" "$ROOT" || status=$?
((status == 0)) || fail "the accessibility check failed (exit $status)"

# The check ends by pressing Quit through AT-SPI.
for _ in $(seq 1 100); do
  kill -0 "$APP" 2>/dev/null || break
  sleep 0.05
done
! kill -0 "$APP" 2>/dev/null ||
  fail "'Quit this Silly Program' pressed over AT-SPI did not end the program"
[[ -f Choices.zub && ! -e Choices.mid ]] || fail "the music is not at rest after Quit: $(ls)"
echo "ok: 'Quit this Silly Program' pressed over AT-SPI ended the program"
echo "1 passed, 0 failed"
