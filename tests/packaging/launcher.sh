#!/usr/bin/env bash
# The installed hexmonger command on its own: which folder it picks from
# XDG_DATA_HOME and HOME, that it starts from any place it is reached by
# (its own path, PATH, a symbolic link), its options, and what it says and
# returns when the folder cannot be made or used. The program it starts is
# replaced by a stand-in that notes the folder it was started in; the real
# program is started from the installed command in launcher_e2e.sh.
# Usage: launcher.sh <build folder> <repository root> <application id> <version>
set -euo pipefail
source "$(dirname "$0")/common.sh"
export LC_ALL=C   # the system's reasons, such as "Permission denied", in English

T=$(mktemp -d)
trap 'rm -rf "$T"' EXIT
chmod 755 "$T"   # the user nobody runs the command from here too
install_into "$T/root"
COMMAND=$T/root/usr/bin/hexmonger
mkdir -m 1777 "$T/notes"   # the stand-in notes there as any user
STARTS=$T/notes/starts
cat >"$T/root/usr/libexec/hexmonger/hexmonger" <<'STAND_IN'
#!/bin/sh
printf '%s|%s|%s\n' "$(pwd -P)" "$#" "$*" >>"$STARTS"
STAND_IN
chmod 755 "$T/root/usr/libexec/hexmonger/hexmonger"
mkdir -p "$T/home" "$T/cwd"

# Runs the command from $T/cwd with a clean environment plus the settings
# given (NAME=value, or -NAME to leave NAME unset); sets STATUS, ERR and
# STARTED (the folder the stand-in was started in, empty when it was not).
run() {
  local settings=(HOME="$T/home" PATH=/usr/bin:/bin STARTS="$STARTS") setting
  local command=$COMMAND
  while (($#)) && [[ $1 != -- ]]; do
    setting=$1
    shift
    if [[ $setting == -* ]]; then
      local name=${setting#-} kept=() s
      for s in "${settings[@]}"; do [[ $s == "$name="* ]] || kept+=("$s"); done
      settings=("${kept[@]}")
    else
      settings+=("$setting")
    fi
  done
  [[ ${1-} == -- ]] && shift
  (($#)) || set -- "$command"
  rm -f "$STARTS"
  STATUS=0
  ERR=$(cd "$T/cwd" && env -i "${settings[@]}" "$@" 2>&1 >/dev/null) || STATUS=$?
  STARTED=$(cut -d'|' -f1 "$STARTS" 2>/dev/null || true)
}

expect_started_in() {
  local what=$1 folder=$2 name
  ((STATUS == 0)) || fail "$what: exit $STATUS: $ERR"
  [[ -z "$ERR" ]] || fail "$what: said '$ERR'"
  [[ "$STARTED" == "$folder" ]] || fail "$what: the program started in '$STARTED', not '$folder'"
  for name in "${DATA_FILES[@]}"; do
    [[ -f "$folder/$name" ]] || fail "$what: $name was not copied into $folder"
  done
  [[ "$(stat -c %a "$folder")" == 700 ]] || fail "$what: $folder is not the user's alone"
  echo "ok: $what"
}

DEFAULT=$T/home/.local/share/hexmonger
# The copies get the mode the user's umask gives new files, as the program's
# own Secrets.ini does; the folder stays the user's alone.
for mask in 022 077 002; do
  (umask "$mask" && run -XDG_DATA_HOME)
  modes=$(cd "$DEFAULT" && stat -c '%a' "${DATA_FILES[@]}" | sort -u)
  [[ "$modes" == "$(umask "$mask" && printf '%o' $((0666 & ~$(umask))))" ]] ||
    fail "under umask $mask the copies have the modes $modes"
  rm -rf "$T/home/.local"
done
echo "ok: the copies follow the umask (022: 644, 077: 600, 002: 664)"
# ---- Where the folder is: the XDG rules (only an absolute path counts).
run -XDG_DATA_HOME
expect_started_in "XDG_DATA_HOME unset: ~/.local/share/hexmonger" "$DEFAULT"
[[ "$(stat -c %a "$T/home/.local")" == 700 ]] || fail "~/.local was made open to others"
rm -rf "$T/home/.local"
for relative in "" "relative/data" "-data" "./data" "~/data"; do
  run XDG_DATA_HOME="$relative"
  expect_started_in "XDG_DATA_HOME='$relative' is ignored" "$DEFAULT"
  [[ -z "$(ls -A "$T/cwd")" ]] || fail "XDG_DATA_HOME='$relative' made $(ls -A "$T/cwd") in the current folder"
  rm -rf "$T/home/.local"
done
for absolute in "$T/data home" "$T/-data/" "$T/a'b\"c\$(x)*" "$T/new/deep/data"; do
  run XDG_DATA_HOME="$absolute"
  expect_started_in "XDG_DATA_HOME='$absolute'" "${absolute%/}/hexmonger"
done
run -HOME XDG_DATA_HOME="$T/no home"
expect_started_in "HOME unset, XDG_DATA_HOME set" "$T/no home/hexmonger"
for home in -HOME HOME= HOME=relative; do
  run "$home" -XDG_DATA_HOME
  ((STATUS == 1)) && [[ -z "$STARTED" && "$ERR" == "hexmonger: "*"HOME"* ]] ||
    fail "with $home and no XDG_DATA_HOME: exit $STATUS, '$ERR'"
  echo "ok: with $home and no XDG_DATA_HOME: $ERR"
done

# ---- Reached through PATH and through a symbolic link elsewhere.
run PATH="$T/root/usr/bin:/usr/bin:/bin" -- hexmonger
expect_started_in "started through PATH" "$DEFAULT"
mkdir "$T/links"
ln -s ../root/usr/bin/hexmonger "$T/links/hexmonger"
run -- "$T/links/hexmonger"
expect_started_in "started through a symbolic link" "$DEFAULT"

# ---- Options: --help and --version are the launcher's own; --no-music goes
# on to the program; anything else is refused and nothing is started.
[[ "$(cut -d'|' -f2 "$STARTS")" == 0 ]] || fail "the program was given arguments"
run -- "$COMMAND" --no-music
expect_started_in "--no-music" "$DEFAULT"
[[ "$(cut -d'|' -f3 "$STARTS")" == "--no-music" ]] || fail "--no-music did not reach the program"
[[ "$("$COMMAND" --version)" == "Hexmonger $VERSION" ]] || fail "--version says '$("$COMMAND" --version)'"
# Read whole before it is searched: grep -q leaving early would cut the
# command's output short, and pipefail would count that as its failure.
usage=$("$COMMAND" --help)
grep -q '^Usage: hexmonger \[--no-music\] \[--project DIR\]$' <<<"$usage" || fail "--help gives no usage: '$usage'"
grep -q '^ *hexmonger check \[--notes\] \[--format text|json\] \[--project DIR\] \[--print-code\] PATH\.\.\.$' <<<"$usage" ||
  fail "--help does not give the check's options: '$usage'"
run -- "$COMMAND" --bogus
((STATUS == 2)) && [[ -z "$STARTED" && "$ERR" == "hexmonger: unknown argument --bogus"* ]] ||
  fail "an unknown argument: exit $STATUS, '$ERR'"
echo "ok: --version, --help, --no-music passed on, and an unknown argument refused with status 2"

# --project DIR goes on to the program, a relative folder made absolute from
# where the command was given; without its folder it is refused.
run -- "$COMMAND" --project "my project" --no-music
expect_started_in "started with --project" "$DEFAULT"
[[ "$(cut -d'|' -f2 "$STARTS")" == 3 && "$(cut -d'|' -f3 "$STARTS")" == "--no-music --project $T/cwd/my project" ]] ||
  fail "--project gave the program '$(cut -d'|' -f2- "$STARTS")'"
run -- "$COMMAND" --project
((STATUS == 2)) && [[ -z "$STARTED" && "$ERR" == "hexmonger: --project takes one folder"* ]] ||
  fail "--project without a folder: exit $STATUS, '$ERR'"
echo "ok: --project DIR is handed on with the folder made absolute, and refused without one"

# "check" goes straight to the program with its arguments, from the folder it
# is run in, and makes no working folder.
run XDG_DATA_HOME="$T/checking" -- "$COMMAND" check --notes "a file.ccs"
((STATUS == 0)) && [[ "$STARTED" == "$T/cwd" && "$(cut -d'|' -f2 "$STARTS")" == 3 ]] ||
  fail "check: exit $STATUS, started in '$STARTED': $ERR"
[[ ! -e "$T/checking" ]] || fail "check made the working folder"
echo "ok: check is passed straight through"

# ---- A folder that cannot be made or used: a clear message and status 1,
# and the program is not started.
expect_refused() {
  local what=$1 message=$2
  ((STATUS == 1)) || fail "$what: exit $STATUS, not 1 ('$ERR')"
  [[ -z "$STARTED" ]] || fail "$what: the program was started"
  [[ "$ERR" == "$message" ]] || fail "$what: said '$ERR', not '$message'"
  echo "ok: $what: $ERR"
}
touch "$T/file"
run XDG_DATA_HOME="$T/file/data"
expect_refused "XDG_DATA_HOME under a regular file" \
  "hexmonger: cannot make the folder for Hexmonger's files, $T/file/data/hexmonger: Not a directory"
mkdir "$T/file-in-place"
touch "$T/file-in-place/hexmonger"
run XDG_DATA_HOME="$T/file-in-place"
expect_refused "a file named hexmonger in its place" \
  "hexmonger: cannot make the folder for Hexmonger's files, $T/file-in-place/hexmonger: File exists"

# Root writes through any mode, so these run as the user nobody.
AS_NOBODY=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
mkdir -m 755 "$T/not-yours" "$T/closed" "$T/read-only"
mkdir -m 700 "$T/closed/hexmonger"
mkdir -m 555 "$T/read-only/hexmonger"
run XDG_DATA_HOME="$T/not-yours" -- "${AS_NOBODY[@]}" "$COMMAND"
expect_refused "XDG_DATA_HOME not writable by the user" \
  "hexmonger: cannot make the folder for Hexmonger's files, $T/not-yours/hexmonger: Permission denied"
run XDG_DATA_HOME="$T/closed" -- "${AS_NOBODY[@]}" "$COMMAND"
expect_refused "the folder not open to the user" \
  "hexmonger: cannot open the folder for Hexmonger's files, $T/closed/hexmonger"
# A folder that can be entered but not written: the program still starts
# (it tells the user itself that it cannot keep Secrets.ini), without the
# files that could not be copied.
run XDG_DATA_HOME="$T/read-only" -- "${AS_NOBODY[@]}" "$COMMAND"
((STATUS == 0)) && [[ "$STARTED" == "$T/read-only/hexmonger" ]] ||
  fail "a read-only folder: exit $STATUS, started in '$STARTED'"
for name in "${DATA_FILES[@]}"; do
  grep -qxF "hexmonger: could not copy $name into $T/read-only/hexmonger; starting without it" <<<"$ERR" ||
    fail "a read-only folder: no word about $name in '$ERR'"
done
[[ -z "$(ls -A "$T/read-only/hexmonger")" ]] || fail "a read-only folder: something was left in it"
echo "ok: a read-only folder: each file named, the program started"
