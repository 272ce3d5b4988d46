#!/usr/bin/env bash
# The command line's own cases, one table for Linux and Windows. Each case is
# run by the Linux program without Qt (hexmonger-cli): its exit status must
# be the table's, and its output must hold the table's words. Given the
# Windows program too, each case is run by it under Wine as well, from the
# same folder with the same arguments and input, and its exit status,
# standard output and standard error must equal the Linux program's byte for
# byte. A few cases only Windows has follow (backslashes, a drive letter, a
# console). Prints the table of cases with both results.
#
# Usage: command_line_cases.sh LINUX_PROGRAM [WINDOWS_PROGRAM]
# Wine keeps its prefix in $WINEPREFIX, made on first use (slow, once).
set -euo pipefail
linux=$(realpath "$1")
windows=${2:+$(realpath "$2")}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [[ -n $windows ]]; then
    : "${WINEPREFIX:?set WINEPREFIX to the Wine prefix to use}"
    # No display, no debugging chatter, no offer to install Mono or Gecko;
    # Unix names in UTF-8, whatever this machine's locale.
    unset DISPLAY WAYLAND_DISPLAY
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
    mkdir -p "$(dirname "$WINEPREFIX")"
    started=$(date +%s)
    (
        flock 9
        if [[ ! -f $WINEPREFIX/system.reg ]]; then
            rm -rf "$WINEPREFIX"
            wineboot --init >"$WINEPREFIX.log" 2>&1
            wineserver --wait
        fi
    ) 9>"$WINEPREFIX.lock"
    echo "Wine prefix ready in $(($(date +%s) - started)) s: $WINEPREFIX"
fi

# The fixture: a project with a clean and a faulty folder, names with spaces
# and letters outside ASCII, Windows line endings and a byte-order mark.
p=$work/project
mkdir -p "$p/ccscript/sub" "$p/faulty" "$p/скрипты" "$p/Проект ß/Fonts" "$p/names with spaces"
printf '"@Hello.[1D 0E FF 50]" next\n' >"$p/ccscript/clean.ccs"
printf 'l_1:\n  "@Bye." end\n' >"$p/ccscript/sub/more.ccs"
printf '"[18 0B]" eob\n' >"$p/faulty/bad.ccs"
printf '"@Fine." next\n"[1D 0G]" eob\n' >"$p/скрипты/глава_1.ccs"
printf '@Grüße…[ß 0G] and [18 05]Hello' >"$p/Straße ß.txt"
printf '"@A" next\n' >"$p/names with spaces/a b.ccs"
printf 'l_1:\r\n  "@One." next\r\n  "@Two.[1D 0G]" eob\r\n' >"$p/crlf.ccs"
printf '\357\273\277"@Marked." eob\n' >"$p/bom.ccs"
printf '"@A supercalifragilisticexpialidocious!" end\n' >"$p/wide.ccs"
printf 'goto(elsewhere) mylib.fanfare(2)\n' >"$p/notes.ccs"
for glyph in $(seq 0 127); do echo "$glyph: 5"; done >"$p/Проект ß/Fonts/0_widths.yml"
printf '1:\n  Width: 19\n  Height: 8\n' >"$p/Проект ß/window_configuration_table.yml"
printf '"@Hi" next\n"[18 0B]"\n' >"$work/stdin.ccs"
# The language server: started, shut down, ended.
message() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
{
    message '{"jsonrpc":"2.0","id":1,"method":"initialize","params":{"processId":null,"rootUri":null,"capabilities":{}}}'
    message '{"jsonrpc":"2.0","method":"initialized","params":{}}'
    message '{"jsonrpc":"2.0","id":2,"method":"shutdown"}'
    message '{"jsonrpc":"2.0","method":"exit"}'
} >"$work/lsp.in"

failed=0
rows=()
input=/dev/null

run() {  # output prefix, program..., then the arguments
    local into=$1 status=0
    shift
    (cd "$p" && "$@" <"$input" >"$into.out" 2>"$into.err") || status=$?
    echo "$status"
}

# name | expected status | words the Linux output holds | arguments...
case_() {
    local name=$1 expected=$2 words=$3
    shift 3
    local linuxStatus windowsStatus="-" same="-"
    linuxStatus=$(run "$work/linux" "$linux" "$@")
    if [[ $linuxStatus != "$expected" ]] ||
        ! grep -qF -- "$words" "$work/linux.out" "$work/linux.err"; then
        echo "FAIL $name: Linux status $linuxStatus (not $expected), or no \"$words\" in:" >&2
        cat "$work/linux.out" "$work/linux.err" >&2
        failed=1
    fi
    if [[ -n $windows ]]; then
        windowsStatus=$(run "$work/windows" wine "$windows" "$@")
        same=yes
        if [[ $windowsStatus != "$linuxStatus" ]] ||
            ! cmp -s "$work/linux.out" "$work/windows.out" ||
            ! cmp -s "$work/linux.err" "$work/windows.err"; then
            same=NO
            failed=1
            echo "FAIL $name: Windows status $windowsStatus, Linux $linuxStatus; the outputs differ:" >&2
            diff <(cat "$work/linux.out" "$work/linux.err") \
                <(cat "$work/windows.out" "$work/windows.err") >&2 || true
        fi
    fi
    rows+=("$(printf '%-44s %6s %8s %5s' "$name" "$linuxStatus" "$windowsStatus" "$same")")
    input=/dev/null
}

case_ "a clean folder" 0 "0 problems in 2 files." check ccscript
case_ "a problem" 1 "faulty/bad.ccs:1:3: problem: The game has no such code" check faulty/bad.ccs
case_ "files and folders at once" 1 "3 problems in 4 files." check ccscript faulty скрипты
case_ "a folder of a non-ASCII name" 1 "скрипты/глава_1.ccs:1:1: problem: The file's name “глава_1”" \
    check скрипты
case_ "pasted text, name with ß and a space" 1 "Straße ß.txt:1:9: problem: \"ß\" is not a byte" \
    check "Straße ß.txt"
case_ "a name with spaces, found in a folder" 1 "names with spaces/a b.ccs:1:1: problem: The file's name" \
    check "names with spaces"
case_ "Windows line endings (CR LF)" 1 "crlf.ccs:3:13: problem: “0G” in a bracket" check crlf.ccs
case_ "a byte-order mark" 1 "bom.ccs:1:1: problem: A byte-order mark (EF BB BF)" check bom.ccs
case_ "notes" 0 "notes.ccs:1:6: note: “elsewhere” is defined elsewhere" check --notes notes.ccs
case_ "JSON" 1 '"problems": 3' check --format json faulty/bad.ccs crlf.ccs
case_ "the compiled code" 0 "Compiled code -- 'ccscript/clean.ccs'" check --print-code ccscript
case_ "a project of a non-ASCII name" 2 "wide.ccs:1:5: problem: A word is" check --project "Проект ß" wide.ccs
case_ "a project that is missing" 2 "nowhere: error: is missing" check --project nowhere ccscript
case_ "a file that is missing" 2 "missing ü.ccs: error: cannot open: No such file or directory" \
    check "missing ü.ccs"
case_ "a folder given as a file" 0 "0 problems in 2 files." check ccscript/
input=$work/stdin.ccs
case_ "standard input" 1 "-:2:3: problem" check -
case_ "a wrong option" 2 "hexmonger check: unknown option '--bogus'" check --bogus ccscript
case_ "no path" 2 "hexmonger check: no file or folder to check" check
case_ "the check's help" 0 "Usage: hexmonger check" check --help
case_ "the program's help" 0 "Usage: hexmonger COMMAND" --help
case_ "no command" 2 "hexmonger: no command given"
case_ "the version" 0 "hexmonger 1." --version
case_ "a wrong command" 2 "hexmonger: unknown command 'chek'" chek
input=$work/lsp.in
case_ "the language server starts and ends" 0 '"serverInfo":{"name":"hexmonger"' lsp --stdio

# Only on Windows: paths written the Windows way, and a console window.
windows_case() {  # name | expected status | words | arguments...
    local name=$1 expected=$2 words=$3 status
    shift 3
    status=$(run "$work/windows" wine "$windows" "$@")
    local ok=yes
    if [[ $status != "$expected" ]] || ! grep -qF -- "$words" "$work/windows.out" "$work/windows.err"; then
        ok=NO
        failed=1
        echo "FAIL $name: Windows status $status (not $expected), or no \"$words\" in:" >&2
        cat "$work/windows.out" "$work/windows.err" >&2
    fi
    rows+=("$(printf '%-44s %6s %8s %5s' "$name" "" "$status" "$ok")")
}
if [[ -n $windows ]]; then
    windows_case "a folder with backslashes" 1 'faulty\bad.ccs:1:3: problem' check 'faulty\'
    windows_case "a file with backslashes" 1 "скрипты\\глава_1.ccs:1:1: problem: The file's name" \
        check 'скрипты\глава_1.ccs'
    drive=$(cd "$p" && wine winepath -w "$p/faulty" 2>/dev/null | tr -d '\r')
    windows_case "a drive letter (${drive:0:3}...)" 1 "$drive\\bad.ccs:1:3: problem" check "$drive"
    # A console window, as a Command Prompt has: Wine gives the program one
    # on a terminal (script(1) makes it), and writes what it shows there in
    # UTF-8, moving the cursor over spaces; the text must be the Linux
    # program's, letter for letter.
    (cd "$p" && "$linux" check "Straße ß.txt" "missing ü.ccs" >"$work/linux.out" 2>&1) || true
    (cd "$p" && script -qec "wine '$windows' check 'Straße ß.txt' 'missing ü.ccs'" /dev/null \
        >"$work/console.raw") || true
    letters() { sed -E 's/\x1b\[[0-9;?]*[a-zA-Z]//g; s/\x1b[][()][0-9;]*[a-zA-Z]?//g' "$1" | tr -d ' \r\n'; }
    ok=yes
    if [[ $(letters "$work/console.raw") != $(tr -d ' \r\n' <"$work/linux.out") ]]; then
        ok=NO
        failed=1
        echo "FAIL the console: it showed" >&2
        letters "$work/console.raw" >&2
        echo >&2
    fi
    rows+=("$(printf '%-44s %6s %8s %5s' "a console shows names and words in UTF-8" "" "" "$ok")")
fi

printf '%-44s %6s %8s %5s\n' "case" "Linux" "Windows" "same"
printf '%s\n' "${rows[@]}"
if [[ -n $windows ]]; then
    wineserver --kill 2>/dev/null || true
fi
if ((failed)); then
    exit 1
fi
echo "${#rows[@]} cases passed${windows:+, the Windows program's output the Linux program's}."
