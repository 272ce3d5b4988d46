#!/usr/bin/env bash
# Puts the files Hexmonger looks for in its working folder (its music and the
# money icon) into the given folder, never overwriting a file already there.
# Usage: scripts/seed-workdir.sh <folder>
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
TARGET=$1
mkdir -p "$TARGET"
for file in "$ROOT"/workdir/*; do
  name=$(basename "$file")
  # A piece that rests as .zub may be lying there under its playing name .mid.
  case "$name" in
    *.zub) [[ -e "$TARGET/$name" || -e "$TARGET/${name%.zub}.mid" ]] && continue ;;
    *) [[ -e "$TARGET/$name" ]] && continue ;;
  esac
  cp "$file" "$TARGET/$name"
done
