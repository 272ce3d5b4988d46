#!/usr/bin/env bash
# Compares Hexmonger's reading of real CoilSnake projects with the CCScript
# compiler's: for each folder of .ccs files given, the compiler's --printCode
# listing against `hexmonger check --print-code` file by file (a "??" of ours,
# an address known only when placed, matches any byte), the places (file and
# line) where the compiler errs or warns against ours (the compiler warns once
# for each character of a run that we name once), and how many problems and
# notes `check` reports.
# Prints one table row per folder. Not run by CI: it needs the compiler and
# the projects, which are not part of this repository.
#
#   tools/compiler-check/compare.sh CCC LIBDIR HEXMONGER FOLDER...
#
#   CCC        the compiler (ccscript_legacy's ccc), built from its source
#   LIBDIR     its lib folder (std.ccs, stdarg.ccs)
#   HEXMONGER  the program to run ("build/app/hexmonger", "hexmonger" ...)
#   FOLDER     a project's ccscript folder
#
# The compiler writes into a ROM image: a blank one of 6 MB is made for each
# run in a temporary folder, and removed.
set -euo pipefail
if (($# < 4)); then
  sed -n '2,17p' "$0"
  exit 2
fi
CCC=$(realpath "$1")
LIBDIR=$(realpath "$2")
HEXMONGER=$3
shift 3
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

printf '%-48s %6s %10s %10s %7s %9s %9s %8s %8s\n' folder files "compiler" "bytes same" "differ" "compiler" "hexmonger" problems notes
printf '%-48s %6s %10s %10s %7s %9s %9s %8s %8s\n' "" "" "bytes" "" "files" "faulty" "faulty" "" ""
printf '%-48s %6s %10s %10s %7s %9s %9s %8s %8s\n' "" "" "" "" "" "lines" "lines" "" ""
for folder in "$@"; do
  folder=$(realpath "$folder")
  name=$(basename "$(dirname "$folder")")/$(basename "$folder")
  files=$(cd "$folder" && ls ./*.ccs | sed 's|^\./||' | sort)
  count=$(wc -l <<<"$files")
  head -c $((6 * 1024 * 1024)) /dev/zero >"$WORK/rom.smc"
  # Both read the files by the same names, from the folder itself.
  (cd "$folder" && "$CCC" --libs "$LIBDIR" -n -o "$WORK/rom.smc" -s F00000 --printCode $files) \
    >"$WORK/compiler.txt" 2>"$WORK/compiler.err" || true
  (cd "$folder" && $HEXMONGER check --print-code $files) >"$WORK/hexmonger.txt" 2>/dev/null || true
  (cd "$folder" && $HEXMONGER check --notes --format json $files) >"$WORK/check.json" 2>/dev/null || true
  python3 "$HERE/compare_print_code.py" "$WORK/compiler.txt" "$WORK/hexmonger.txt" >"$WORK/compare.txt" || true
  summary=$(tail -n 1 "$WORK/compare.txt")
  bytes=$(awk '{print $2}' <<<"$summary")
  differing=$(grep -c -v -E ' same$|^file|^all' "$WORK/compare.txt" || true)
  same=$((count - differing))
  theirs=$({ grep -E '^ (error|warning):' "$WORK/compiler.err" || true; } | sed -E 's/^ (error|warning): ([^,]*, line [0-9]+):.*/\2/' | sort -u | wc -l)
  read -r ours problems notes < <(python3 - "$WORK/check.json" <<'EOF'
import json, sys
data = json.load(open(sys.argv[1]))
findings = data["findings"]
compiler = len({(f["path"], f["line"]) for f in findings
                if "the compiler" in f["message"] and f["severity"] == "problem"})
print(compiler, data["problems"], data["notes"])
EOF
)
  printf '%-48s %6s %10s %10s %7s %9s %9s %8s %8s\n' "$name" "$count" "$bytes" "$same/$count" "$differing" "$theirs" "$ours" "$problems" "$notes"
  if ((differing > 0)); then
    grep -v -E ' same$|^all' "$WORK/compare.txt" | head -n 6 | sed 's/^/    /'
  fi
done
