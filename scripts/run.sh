#!/usr/bin/env bash
# Sets up what is missing, builds, and starts Hexmonger in its working
# directory run/, seeded with the files the program looks for there (its music
# and the money icon) without overwriting files already there.
#
# Without a display (no DISPLAY or WAYLAND_DISPLAY) the program is started in a
# virtual X server all the same; a screenshot of the main window is saved and
# its path printed, and the program is then ended the way Quit ends it.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
bash scripts/setup.sh
bash scripts/build.sh
BUILD_DIR=${HEXMONGER_BUILD_DIR:-build}
BINARY="$ROOT/$BUILD_DIR/app/hexmonger"
WORKDIR=${HEXMONGER_WORKDIR:-$ROOT/run}

bash scripts/seed-workdir.sh "$WORKDIR"
cd "$WORKDIR"

if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$BINARY"
fi

echo "No display was found: starting Hexmonger in a virtual X server (Xvfb)."
# Qt wants a private runtime folder, which a plain root shell does not have.
if [[ -z "${XDG_RUNTIME_DIR:-}" ]]; then
  XDG_RUNTIME_DIR=$(mktemp -d)
  export XDG_RUNTIME_DIR
fi
SHOT="$ROOT/$BUILD_DIR/hexmonger-main-window.png"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash "$ROOT/scripts/headless-show.sh" "$BINARY" "$SHOT"
