#!/usr/bin/env bash
# The Windows package: the zip holds one folder with the program built, the
# README for Windows users and the licence with Windows line endings, and a
# Visual Studio Code task whose problem matchers (JavaScript regular
# expressions, as VS Code runs them) find each finding of the program's own
# output, problems and notes, with its file, line, column and words.
# Usage: windows_package.sh ZIP WINDOWS_PROGRAM LINUX_PROGRAM
set -euo pipefail
zip=$(realpath "$1")
program=$(realpath "$2")
linux=$(realpath "$3")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cmake -E tar xf "$zip"
folder=$(basename "$zip" .zip)
listed=$(cd "$folder" && find . -type f | sort | tr '\n' ' ')
if [[ $listed != "./LICENSE.txt ./README.txt ./hexmonger.exe ./tasks.json " ]]; then
    echo "the zip holds $listed" >&2
    exit 1
fi
cmp "$folder/hexmonger.exe" "$program"
for text in README.txt LICENSE.txt; do
    if grep -qv $'\r$' "$folder/$text"; then
        echo "$text has lines without Windows line endings" >&2
        exit 1
    fi
done

mkdir -p ccscript
printf '"[18 0B]" eob\n' >'ccscript/a b.ccs'
printf 'goto(elsewhere)\n' >notes.ccs
"$linux" check ccscript >found.txt || true
"$linux" check --notes notes.ccs >>found.txt
node - "$folder/tasks.json" found.txt <<'JS'
const fs = require("fs");
const tasks = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
const lines = fs.readFileSync(process.argv[3], "utf8").split("\n").filter((l) => /: (problem|note): /.test(l));
const matchers = tasks.tasks[0].problemMatcher;
const found = [];
for (const line of lines) {
  const hits = matchers.filter((m) => new RegExp(m.pattern.regexp).test(line));
  if (hits.length !== 1) throw new Error(`${hits.length} matchers take: ${line}`);
  const m = hits[0];
  const g = line.match(new RegExp(m.pattern.regexp));
  found.push([g[m.pattern.file], g[m.pattern.line], g[m.pattern.column], m.severity, g[m.pattern.message].slice(0, 20)].join("|"));
}
const expected = [
  "ccscript/a b.ccs|1|1|error|The file's name “a b",
  "ccscript/a b.ccs|1|3|error|The game has no such",
  "notes.ccs|1|6|info|“elsewhere” is defin",
];
if (JSON.stringify(found) !== JSON.stringify(expected)) {
  throw new Error("found:\n" + found.join("\n"));
}
JS
echo "The package holds the program, its texts and a task that finds every finding."
