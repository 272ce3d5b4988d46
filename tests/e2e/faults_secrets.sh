#!/usr/bin/env bash
# End to end: the real program with a "Secrets.ini" it cannot use. A read-only
# file, a directory in its place, a read-only working folder, a file-size limit
# that makes every write fail, and a file made read-only while the program runs
# (so that the award cannot be recorded). Each time the program starts, says
# once that the file could not be used (or updated), keeps working, reveals
# nothing it could not record, and leaves every file exactly as it found it.
# Usage: faults_secrets.sh <hexmonger binary> <repository root>
set -euo pipefail
BINARY=$1
ROOT=$2
HERE=$(cd "$(dirname "$0")" && pwd)
source "$HERE/x11.sh"

FOLDERS=()
trap 'x11_cleanup; rm -rf "${FOLDERS[@]}"' EXIT
x11_start_server

# The tests run as root, and root writes through any file mode. The read-only
# faults therefore run the program as the unprivileged user nobody (setpriv
# needs no more than root's right to change its user), for whom the modes hold
# as they do for any user. Its home and runtime folders are its own.
NOBODY_HOME=$(mktemp -d)
NOBODY_RUNTIME=$(mktemp -d)
FOLDERS+=("$NOBODY_HOME" "$NOBODY_RUNTIME")
chown nobody:nogroup "$NOBODY_HOME" "$NOBODY_RUNTIME"
chmod 700 "$NOBODY_RUNTIME"
AS_NOBODY=(env "HOME=$NOBODY_HOME" "XDG_RUNTIME_DIR=$NOBODY_RUNTIME"
  setpriv --reuid=nobody --regid=nogroup --clear-groups)
# The build folder may lie where nobody cannot reach it; the program links
# its own libraries statically, so a copy runs anywhere.
NOBODY_BINARY=$NOBODY_HOME/hexmonger
cp "$BINARY" "$NOBODY_BINARY"
chmod 755 "$NOBODY_BINARY"

# A fresh working folder, seeded as for a user, made the current folder.
new_folder() {
  WORK=$(mktemp -d)
  FOLDERS+=("$WORK")
  chmod 755 "$WORK"
  bash "$ROOT/scripts/seed-workdir.sh" "$WORK"
  cd "$WORK"
}

# A Secrets.ini with both unlocks recorded, 1000 launches counted and a tail
# beyond slot 5 that nothing reads: the program must neither reveal what it
# cannot record nor shrink or touch the file.
marked_secrets() {
  head -c 700 /dev/zero | tr '\0' '~' >Secrets.ini
  put_slot_code Secrets.ini 3 "8026"
  put_slot_code Secrets.ini 4 ":)Wow"
  printf '\xe8\x03' | dd of=Secrets.ini bs=1 seek=$((4 * 128 + 23)) conv=notrunc 2>/dev/null
}

# Starts the program (the command line is given): the message box comes while
# the main window loads, before it shows. Dismisses it, sets MAIN to the main
# window and checks that no second message follows. (Not run in a command
# substitution, which would wait for the program's output to close.)
start_with_message() {
  start_hexmonger "$@"
  dismiss_message_box "" >/dev/null
  MAIN=$(wait_for "the main window" window_named Hexmonger)
  expect_no_message_box "$MAIN" 1
}

# What every fault at start must leave: nothing revealed, the program working.
check_runs_on_unrevealed() {
  local main=$1
  [[ "$(secrets_menu_revealed "$main")" == no ]] || fail "the Secrets menu was revealed"
  item_request_works "$main"
  expect_running "after the typical request"
}

# ---- "Secrets.ini" read-only, holding both unlocks.
new_folder
marked_secrets
chown -R nobody:nogroup "$WORK"   # the folder is the user's: the music may be renamed
chown root:root Secrets.ini
chmod 444 Secrets.ini
BEFORE=$(snapshot_folder .)
start_with_message "${AS_NOBODY[@]}" "$NOBODY_BINARY"
check_runs_on_unrevealed "$MAIN"
quit_hexmonger "$MAIN"
expect_snapshot . "$BEFORE" "with a read-only Secrets.ini, a file changed"
echo "ok: Secrets.ini read-only: one message, nothing revealed, the program works, every file kept"

# ---- A directory named "Secrets.ini", with a file in it.
new_folder
mkdir Secrets.ini
printf 'not the record\n' >Secrets.ini/keep.txt
BEFORE=$(snapshot_folder .)
start_with_message "$BINARY"
check_runs_on_unrevealed "$MAIN"
quit_hexmonger "$MAIN"
expect_snapshot . "$BEFORE" "with a directory as Secrets.ini, a file changed"
echo "ok: a directory in the place of Secrets.ini: one message, nothing revealed, the program works, every file kept"

# ---- The working folder read-only, without "Secrets.ini": nothing can be
# created, and the music cannot take its playing name.
new_folder
chmod 555 "$WORK"
BEFORE=$(snapshot_folder .)
start_with_message "${AS_NOBODY[@]}" "$NOBODY_BINARY"
check_runs_on_unrevealed "$MAIN"
quit_hexmonger "$MAIN"
expect_snapshot . "$BEFORE" "in a read-only working folder, a file changed"
echo "ok: working folder read-only: one message, nothing created or renamed, the program works"

# ---- A file-size limit of 0: every write fails, and the file that holds both
# unlocks must come out whole.
new_folder
marked_secrets
BEFORE=$(snapshot_folder .)
start_with_message bash -c 'ulimit -f 0 && exec "$0"' "$BINARY"
check_runs_on_unrevealed "$MAIN"
quit_hexmonger "$MAIN"
expect_snapshot . "$BEFORE" "under a file-size limit, a file changed"
echo "ok: ulimit -f 0: one message, nothing revealed, Secrets.ini not shrunk, the program works"

# ---- Made read-only while the program runs: the fifth copy earns the award,
# which cannot be recorded. Thank You Mode is revealed for the run all the
# same, after the award's own message and one saying the file was not updated.
new_folder
chown -R nobody:nogroup "$WORK"
start_hexmonger "${AS_NOBODY[@]}" "$NOBODY_BINARY"
MAIN=$(wait_for "the main window" window_named Hexmonger)
expect_no_message_box "$MAIN" 1
[[ "$(slot_count Secrets.ini 5)" == 72 ]] || fail "the start was not counted"
chmod 444 Secrets.ini
RECORD_BEFORE=$(sha256sum <Secrets.ini)
item_request_works "$MAIN"                    # copy 1
for _ in 2 3 4; do                            # copies 2 to 4
  send_keys "$MAIN" ctrl+c
  dismiss_message_box "$MAIN" >/dev/null
done
[[ "$(secrets_menu_revealed "$MAIN")" == no ]] || fail "the Secrets menu showed before the award"
send_keys "$MAIN" ctrl+c                      # copy 5: the award
dismiss_message_box "$MAIN" >/dev/null        # the award's message
dismiss_message_box "$MAIN" >/dev/null        # "Secrets.ini could not be updated: ..."
expect_no_message_box "$MAIN" 1
[[ "$(secrets_menu_revealed "$MAIN")" == yes ]] || fail "Thank You Mode was not revealed"
expect_running "after the award"
quit_hexmonger "$MAIN"
[[ "$(sha256sum <Secrets.ini)" == "$RECORD_BEFORE" ]] || fail "Secrets.ini changed although it was read-only"
[[ -f Choices.zub && ! -e Choices.mid ]] || fail "the music is not at rest: $(ls)"
echo "ok: the award write failing: two messages, Thank You Mode revealed for the run, Secrets.ini kept"
echo "1 passed, 0 failed"
