#!/usr/bin/env bash
# End to end: the program installed (with DESTDIR) and started by its
# installed hexmonger command, as the desktop's menu entry starts it, in a
# virtual X server. The first start makes the user's folder under
# XDG_DATA_HOME and seeds it; the program runs there and quits through its
# menu with its music back at rest. A second start keeps what the user
# changed by hand: "Secrets.ini", a music file under either of its names; it
# only puts back a file that is missing. The installation is never written.
# Usage: launcher_e2e.sh <build folder> <repository root> <application id> <version>
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/../e2e/x11.sh"
source "$HERE/common.sh"

T=$(mktemp -d)
trap 'x11_cleanup; rm -rf "$T"' EXIT
install_into "$T/root"
COMMAND=$T/root/usr/bin/hexmonger
DATA=$T/root/usr/share/hexmonger
INSTALLATION=$(snapshot_folder "$T/root")
# A space in it, as a user's folder may have.
export XDG_DATA_HOME="$T/data home"
FOLDER=$XDG_DATA_HOME/hexmonger
mkdir "$T/elsewhere"
cd "$T/elsewhere"
x11_start_server

folder_list() {
  (cd "$FOLDER" && LC_ALL=C ls -A | tr '\n' ' ')
}

same_bytes() {
  cmp -s "$1" "$2" || fail "$3"
}

# ---- First start: the folder is made and seeded, the program runs in it.
start_hexmonger "$COMMAND"
MAIN=$(wait_for "the main window" window_named Hexmonger)
[[ "$(readlink "/proc/$APP/cwd")" == "$FOLDER" ]] ||
  fail "the program runs in '$(readlink "/proc/$APP/cwd")', not in $FOLDER"
# The normal piece plays under its playing name.
[[ -f "$FOLDER/Choices.mid" && ! -e "$FOLDER/Choices.zub" ]] || fail "while playing: $(folder_list)"
same_bytes "$DATA/Choices.zub" "$FOLDER/Choices.mid" "Choices.mid is not the installed piece"
same_bytes "$DATA/Tklog.zub" "$FOLDER/Tklog.zub" "Tklog.zub is not the installed piece"
same_bytes "$DATA/Graph04.ico" "$FOLDER/Graph04.ico" "Graph04.ico is not the installed icon"
# The desktop entry's StartupWMClass names the class of the real window.
grep -qx "StartupWMClass=$(xprop -id "$MAIN" WM_CLASS | sed 's/.*", "\(.*\)"$/\1/')" \
  "$T/root/usr/share/applications/$APP_ID.desktop" ||
  fail "StartupWMClass does not match the window's class: $(xprop -id "$MAIN" WM_CLASS)"
echo "ok: first start: $FOLDER made and seeded, the program runs there"
quit_hexmonger "$MAIN"
[[ "$(folder_list)" == "Choices.zub Graph04.ico Secrets.ini Tklog.zub " ]] ||
  fail "after Quit the folder holds: $(folder_list)"
same_bytes "$DATA/Choices.zub" "$FOLDER/Choices.zub" "Choices.zub changed"
# The copies and the program's own Secrets.ini have one mode: the one the
# user's umask gives new files.
modes=$(cd "$FOLDER" && stat -c '%a' Choices.zub Graph04.ico Secrets.ini Tklog.zub | sort -u)
[[ "$modes" == "$(printf '%o' $((0666 & ~$(umask))))" ]] ||
  fail "the files of the folder have the modes $(cd "$FOLDER" && stat -c '%n %a' ./*)"
echo "ok: quit through the File menu, the music back at rest as Choices.zub"

# ---- Second start, after the user has changed things by hand: the Hacker
# Music unlocked in Secrets.ini, the normal piece lying under its playing
# name (as a run that was killed leaves it) with other music in it, their own
# tune as Tklog.zub, and the money icon deleted.
put_slot_code "$FOLDER/Secrets.ini" 3 8026
cp "$FOLDER/Secrets.ini" "$T/Secrets.ini.before"
rm "$FOLDER/Choices.zub" "$FOLDER/Graph04.ico"
cp "$DATA/Tklog.zub" "$FOLDER/Choices.mid"
cp "$DATA/Choices.zub" "$FOLDER/Tklog.zub"
start_hexmonger "$COMMAND"
MAIN=$(wait_for "the main window" window_named Hexmonger)
[[ "$(secrets_menu_revealed "$MAIN")" == yes ]] || fail "the unlock written by hand was lost"
quit_hexmonger "$MAIN"
[[ "$(slot_code "$FOLDER/Secrets.ini" 3)" == "8026 " ]] || fail "slot 3 of Secrets.ini was changed"
# Nothing but the launch count in slot 5, which the program keeps, may differ.
cmp -s <(head -c 512 "$T/Secrets.ini.before") <(head -c 512 "$FOLDER/Secrets.ini") ||
  fail "Secrets.ini was changed before its launch count"
[[ "$(folder_list)" == "Choices.zub Graph04.ico Secrets.ini Tklog.zub " ]] ||
  fail "after the second run the folder holds: $(folder_list)"
same_bytes "$DATA/Tklog.zub" "$FOLDER/Choices.zub" "the music left as Choices.mid was replaced"
same_bytes "$DATA/Choices.zub" "$FOLDER/Tklog.zub" "the user's own Tklog.zub was replaced"
same_bytes "$DATA/Graph04.ico" "$FOLDER/Graph04.ico" "the missing Graph04.ico was not put back"
echo "ok: second start: Secrets.ini and both music files kept, the missing icon put back"

# ---- A start from a shell with no session bus (none named, none at its
# usual place): the program starts none, so no D-Bus daemon stays after Quit.
# What D-Bus would start for this display carries the display in its
# environment; the test's own private bus is not counted.
started_for_display() {
  local pid
  for pid in $(pgrep -x dbus-launch || true) $(pgrep -x dbus-daemon || true); do
    [[ " ${X11_PIDS[*]} " == *" $pid "* ]] && continue
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "DISPLAY=$DISPLAY"; then
      echo "$pid"
    fi
  done
}
(
  unset DBUS_SESSION_BUS_ADDRESS
  export XDG_RUNTIME_DIR=$T/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  start_hexmonger "$COMMAND"
  MAIN=$(wait_for "the main window" window_named Hexmonger)
  quit_hexmonger "$MAIN"
)
left=$(started_for_display)
if [[ -n "$left" ]]; then
  kill $left 2>/dev/null || true
  fail "without a session bus, D-Bus was started and stays: $left"
fi
echo "ok: without a session bus none is started, and nothing stays after Quit"

expect_snapshot "$T/root" "$INSTALLATION" "the installation was written to"
echo "ok: the installation is as installed"
