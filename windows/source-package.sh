#!/usr/bin/env bash
# Fetches Debian's source package NAME with apt-get source and leaves its
# tree, unpacked with Debian's patches applied, in DEST. apt finds source
# packages once scripts/setup.sh has added the deb-src entries.
set -euo pipefail
name=$1
dest=$2
mkdir -p "$(dirname "$dest")"
work=$(mktemp -d "$dest.fetch.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
if ! apt-get source -q --only-source "$name" >fetch.log 2>&1; then
    cat fetch.log >&2
    echo "Debian's source package $name could not be fetched; scripts/setup.sh adds the deb-src entries apt needs." >&2
    exit 1
fi
tree=$(find . -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n 1)
if [[ -z "$tree" ]]; then
    echo "apt-get source $name left no source tree" >&2
    exit 1
fi
rm -rf "$dest"
mv "$tree" "$dest"
