#!/usr/bin/env bash
# The Debian package on a Debian machine that has never seen Hexmonger (run
# as root in a fresh root by scripts/fresh-machine-check.sh; not by ctest,
# since it installs into the system). Installs the package as the README
# says, from the .deb file with apt and nothing else beside it; checks that
# everything the program loads at run time came with it; then, as a new user,
# starts Hexmonger by the command its menu entry runs, in a virtual X server,
# and quits it through its File menu; at last removes the package again.
# Usage: installed_package.sh <hexmonger .deb file>
#        installed_package.sh --as-user <command>   (the part run as the user)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
log() { printf '%s\n' "--- $*"; }

if [[ $1 == --as-user ]]; then
  source "$HERE/x11.sh"
  trap x11_cleanup EXIT
  x11_start_server
  FOLDER=$HOME/.local/share/hexmonger
  cd "$HOME"
  [[ ! -e "$FOLDER" ]] || fail "$FOLDER is there before the first start"
  # shellcheck disable=SC2086  # the menu entry's command line, split as the desktop splits it
  start_hexmonger $2
  MAIN=$(wait_for "the main window" window_named Hexmonger)
  [[ "$(readlink "/proc/$APP/cwd")" == "$FOLDER" ]] || fail "the program runs in $(readlink "/proc/$APP/cwd")"
  [[ -f "$FOLDER/Choices.mid" && -f "$FOLDER/Tklog.zub" && -f "$FOLDER/Graph04.ico" ]] ||
    fail "the folder holds: $(ls -A "$FOLDER")"
  log "Hexmonger runs in $FOLDER: $(ls -A "$FOLDER" | tr '\n' ' ')"
  quit_hexmonger "$MAIN"
  [[ -f "$FOLDER/Choices.zub" && ! -e "$FOLDER/Choices.mid" && -f "$FOLDER/Secrets.ini" ]] ||
    fail "after Quit the folder holds: $(ls -A "$FOLDER")"
  log "quit through the File menu; the folder holds: $(ls -A "$FOLDER" | tr '\n' ' ')"
  exit 0
fi

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
DEB=$(readlink -f "$1")
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
log "apt-get install ./$(basename "$DEB")"
apt-get install -y -q --no-install-recommends "$DEB"
[[ "$(dpkg-query -W -f='${Status}' hexmonger)" == "install ok installed" ]] || fail "hexmonger is not installed"
dpkg-query -W -f='${Package} ${Version}\nDepends: ${Depends}\n' hexmonger
dpkg -L hexmonger

# Before anything else is installed: every library of the program, of Qt's
# X11 platform plugin, of the music helper and of FluidSynth is found, and the
# sound font is there.
for file in /usr/libexec/hexmonger/hexmonger /usr/libexec/hexmonger/hexmonger-music \
  /usr/lib/*/qt6/plugins/platforms/libqxcb.so \
  /usr/lib/*/libfluidsynth.so.3; do
  [[ -e "$file" ]] || fail "$file is missing"
  if ldd "$file" | grep 'not found'; then fail "$file lacks libraries (above)"; fi
done
[[ -f /usr/share/sounds/sf2/TimGM6mb.sf2 ]] || fail "the sound font is missing"
log "the program, its music helper, Qt's X11 plugin and FluidSynth find all their libraries; the sound font is there"

# What the check needs to drive it, and a user of its own.
apt-get install -y -qq --no-install-recommends xvfb xauth xdotool dbus-daemon >/dev/null
id hexuser >/dev/null 2>&1 || useradd -m hexuser
ENTRY=$(dpkg -L hexmonger | grep '^/usr/share/applications/.*\.desktop$')
COMMAND=$(sed -n 's/^Exec=//p' "$ENTRY")
log "as the user hexuser, in Xvfb, the menu entry's command: $COMMAND"
# The user cannot read root's folders: the two scripts go where they can.
SCRIPTS=$(mktemp -d)
chmod 755 "$SCRIPTS"
cp "$0" "$SCRIPTS/installed_package.sh"
cp "$HERE/../e2e/x11.sh" "$SCRIPTS/x11.sh"
chmod 644 "$SCRIPTS"/*
(cd / && runuser -u hexuser -- env -i HOME=/home/hexuser USER=hexuser LANG=C.UTF-8 \
  PATH=/usr/local/bin:/usr/bin:/bin bash "$SCRIPTS/installed_package.sh" --as-user "$COMMAND")
rm -rf "$SCRIPTS"

log "apt-get purge hexmonger"
apt-get purge -y -q hexmonger
[[ -z "$(dpkg-query -W -f='${Status}' hexmonger 2>/dev/null | grep ' installed$')" ]] || fail "still installed"
for path in /usr/bin/hexmonger /usr/libexec/hexmonger /usr/share/hexmonger "$ENTRY"; do
  [[ ! -e "$path" ]] || fail "$path is left after the package was removed"
done
[[ -f /home/hexuser/.local/share/hexmonger/Secrets.ini ]] || fail "the user's own folder went with the package"
log "removed; the user's own folder stays"
echo "installed_package: all passed"
