#!/usr/bin/env bash
# Copies the real clients' fixture project into a fresh folder, with fonts
# whose every letter is 6 pixels wide, and prints the folder.
set -euo pipefail
here=$(dirname "$0")
work=$(mktemp -d)
cp -r "$here/fixture" "$work/project"
mkdir -p "$work/project/Fonts"
for glyph in $(seq 0 127); do echo "$glyph: 6"; done >"$work/project/Fonts/0_widths.yml"
cp "$work/project/Fonts/0_widths.yml" "$work/project/Fonts/1_widths.yml"
echo "$work"
