#!/usr/bin/env bash
# The Debian package as `cpack -G DEB` makes it from the build folder: named
# and versioned as the project, holding exactly the installed files under
# /usr, owned by root, with its program stripped, and depending on the
# libraries it links (found by dpkg-shlibdeps) and on those it loads at run
# time: FluidSynth and the sound font.
# Usage: debian_package.sh <build folder> <repository root> <application id> <version>
set -euo pipefail
source "$(dirname "$0")/common.sh"

OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
cpack -G DEB --config "$BUILD_DIR/CPackConfig.cmake" -B "$OUT" >"$OUT/cpack.log" 2>&1 ||
  { cat "$OUT/cpack.log" >&2; fail "cpack -G DEB failed"; }
DEB=$OUT/hexmonger_${VERSION}_$(dpkg --print-architecture).deb
[[ -f "$DEB" ]] || fail "no $(basename "$DEB") was made: $(ls "$OUT")"
echo "ok: $(basename "$DEB"), $(stat -c %s "$DEB") bytes"

echo "dpkg-deb -c:"
LISTING=$(dpkg-deb -c "$DEB")
echo "$LISTING"
diff <(expected_files | LC_ALL=C sort) \
  <(awk '$1 ~ /^-/ { sub(/^\.\//, "", $6); print $6 }' <<<"$LISTING" | LC_ALL=C sort) ||
  fail "the package holds other files than expected (< expected, > in the package)"
awk '$1 !~ /^[-d]/ || $2 != "root/root" { bad = 1; print } END { exit bad }' <<<"$LISTING" ||
  fail "entries that are not plain files and folders owned by root (above)"
echo "ok: the installed files, owned by root, nothing else"

field() { dpkg-deb -f "$DEB" "$1"; }
[[ "$(field Package)" == hexmonger ]] || fail "Package: $(field Package)"
[[ "$(field Version)" == "$VERSION" ]] || fail "Version: $(field Version), not $VERSION"
[[ -n "$(field Maintainer)" && -n "$(field Description)" ]] || fail "no Maintainer or Description"
DEPENDS=$(field Depends)
DEPENDED=$(tr ',' '\n' <<<"$DEPENDS" | sed 's/^ *//; s/ .*//')
for package in libfluidsynth3 timgm6mb-soundfont libqt6widgets6 libqt6gui6 libstdc++6 libc6; do
  grep -qxF "$package" <<<"$DEPENDED" || fail "Depends lacks $package: $DEPENDS"
done
echo "ok: Depends: $DEPENDS"

dpkg-deb --fsys-tarfile "$DEB" | tar -xO ./usr/libexec/hexmonger/hexmonger >"$OUT/program"
sections=$(readelf -S "$OUT/program")
if grep -qE '\.(debug_info|symtab)' <<<"$sections"; then
  fail "the packaged program is not stripped"
fi
echo "ok: the packaged program is stripped"
