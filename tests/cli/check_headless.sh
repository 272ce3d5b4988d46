#!/usr/bin/env bash
# The program's check, run as a CI job would: no display, a fresh home. It
# must give each exit status, and leave the home and the working folder as
# they were: no settings, no Secrets.ini, nothing of the user interface.
set -euo pipefail
program=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/project/ccscript/sub"
printf '"@Hello.[1D 0E FF 50]" next\n' >"$work/project/ccscript/clean.ccs"
printf 'l_1:\n  "@Bye." end\n' >"$work/project/ccscript/sub/more.ccs"
mkdir -p "$work/project/Fonts"
for glyph in $(seq 0 127); do echo "$glyph: 5"; done >"$work/project/Fonts/0_widths.yml"
cp "$work/project/Fonts/0_widths.yml" "$work/project/Fonts/1_widths.yml"
printf '1:\n  Width: 19\n  Height: 8\n' >"$work/project/window_configuration_table.yml"
# The font sheets' headers (an indexed PNG of 256 x 128) and the name tables.
printf '\211PNG\r\n\032\n\0\0\0\rIHDR\0\0\1\0\0\0\0\200\2\3\0\0\0' >"$work/project/Fonts/0.png"
cp "$work/project/Fonts/0.png" "$work/project/Fonts/1.png"
for table in item_configuration_table psi_teleport_dest_table enemy_configuration_table; do
    printf "0:\n  Name: ''\n" >"$work/project/$table.yml"
done
cd "$work/project"
before=$(find "$work" | sort)

run() {  # expected status, arguments...
    local expected=$1 status=0
    shift
    env -i PATH="$PATH" HOME="$work/home" "$program" check "$@" >"$work/out" 2>"$work/err" || status=$?
    if [[ $status != "$expected" ]]; then
        echo "check $*: status $status, not $expected" >&2
        cat "$work/out" "$work/err" >&2
        exit 1
    fi
}

run 0 ccscript
grep -qx '0 problems in 2 files.' "$work/out"
printf '"[18 0B]" eob\n' >"$work/bad.ccs"
run 1 ccscript "$work/bad.ccs"
grep -q "^$work/bad.ccs:1:3: problem: " "$work/out"
run 2 ccscript "$work/missing.ccs"
run 2 --bogus
run 0 --format json ccscript
grep -q '"problems": 0' "$work/out"
run 0 --project . ccscript
printf '"@A supercalifragilisticexpialidocious!" end\n' >"$work/wide.ccs"
run 1 --project . "$work/wide.ccs"
grep -q "^$work/wide.ccs:1:5: problem: A word is " "$work/out"
run 2 --project "$work/nowhere" ccscript
grep -qx "$work/nowhere: error: is missing" "$work/err"
rm "$work/wide.ccs"
rm "$work/bad.ccs" "$work/out" "$work/err"

after=$(find "$work" | sort)
if [[ $before != "$after" ]]; then
    echo "the check left files behind:" >&2
    diff <(echo "$before") <(echo "$after") >&2 || true
    exit 1
fi
echo "The check runs with no display and touches nothing but what it reads."
