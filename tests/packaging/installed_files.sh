#!/usr/bin/env bash
# The installation as a user's system sees it: the build installed with
# DESTDIR into an empty folder holds exactly the files a desktop program
# ships, in their places, and the desktop entry, the AppStream metadata, the
# icons and the manual page pass their validators and agree with each other.
# Usage: installed_files.sh <build folder> <repository root> <application id> <version>
set -euo pipefail
source "$(dirname "$0")/common.sh"

DEST=$(mktemp -d)
trap 'rm -rf "$DEST"' EXIT
install_into "$DEST"

# Exactly the files expected, nothing more.
diff <(expected_files | LC_ALL=C sort) <(cd "$DEST" && find . -type f -printf '%P\n' | LC_ALL=C sort) ||
  fail "the installation holds other files than expected (< expected, > installed)"
for program in usr/bin/hexmonger usr/libexec/hexmonger/hexmonger usr/libexec/hexmonger/hexmonger-music; do
  [[ -x "$DEST/$program" ]] || fail "$program is not executable"
done
for name in "${DATA_FILES[@]}"; do
  cmp -s "$ROOT/workdir/$name" "$DEST/usr/share/hexmonger/$name" ||
    fail "the installed $name differs from workdir/$name"
done
echo "ok: $(expected_files | wc -l) files installed, nothing else"

# The validators, each silent: no error, warning or hint.
APPS=$DEST/usr/share/applications
DESKTOP=$APPS/$APP_ID.desktop
METAINFO=$DEST/usr/share/metainfo/$APP_ID.metainfo.xml
out=$(desktop-file-validate "$DESKTOP" 2>&1) || fail "desktop-file-validate: $out"
[[ -z "$out" ]] || fail "desktop-file-validate: $out"
echo "ok: desktop-file-validate"
# appstreamcli prints each issue as a line "E:", "W:", "I:" or "P:" (error,
# warning, information, pedantic); even the pedantic ones count here.
appstream() {
  local out status=0
  out=$(appstreamcli "$@" --no-net --pedantic 2>&1) || status=$?
  if ((status != 0)) || grep -qE '^[EWIP]: ' <<<"$out"; then
    fail "appstreamcli $1: $out"
  fi
  echo "ok: appstreamcli $1"
}
appstream validate "$METAINFO"
# The tree as a whole: the desktop entry the metainfo's launchable names is
# installed, and valid by AppStream's rules too.
appstream validate-tree "$DEST/usr"

# The three files agree: one id, the installed command, this version.
entry() { sed -n "s/^$1=//p" "$DESKTOP"; }
[[ "$(entry Exec)" == hexmonger && -x "$DEST/usr/bin/$(entry Exec)" ]] ||
  fail "Exec= is '$(entry Exec)', not the installed command hexmonger"
[[ "$(entry Icon)" == "$APP_ID" ]] || fail "Icon= is '$(entry Icon)', not $APP_ID"
grep -q "<id>$APP_ID</id>" "$METAINFO" || fail "the metainfo's id is not $APP_ID"
grep -q "<release version=\"$VERSION\" date=\"[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]\"/>" "$METAINFO" ||
  fail "the metainfo does not name release $VERSION with its date"
echo "ok: desktop entry and metainfo name $APP_ID, the command and release $VERSION"

# One licence everywhere: the LICENSE file's, MIT, in the metainfo and in the
# Debian copyright file, whose licence text is LICENSE's own.
COPYRIGHT=$DEST/usr/share/doc/hexmonger/copyright
head -n1 "$ROOT/LICENSE" | grep -qx "MIT License" || fail "LICENSE is not the MIT licence"
grep -q "<project_license>MIT</project_license>" "$METAINFO" ||
  fail "the metainfo's project_license is not MIT"
grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$COPYRIGHT" ||
  fail "the copyright file is not in Debian's machine-readable format"
grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$ROOT/LICENSE")" "$COPYRIGHT" ||
  fail "the copyright file names another holder than LICENSE"
# The licence text is the last paragraph: indented lines, " ." for a blank one.
diff <(tail -n +5 "$ROOT/LICENSE") \
  <(awk '/^License: Expat$/ { n++; next } n == 2' "$COPYRIGHT" | sed 's/^ //; s/^\.$//') ||
  fail "the copyright file's licence text differs from LICENSE (< LICENSE, > copyright)"
echo "ok: LICENSE, the metainfo and the copyright file all say MIT"
# Every screenshot the metainfo names is one the repository publishes.
shots=$(sed -n 's|.*<image[^>]*>.*/\([^/<]*\)</image>.*|\1|p' "$METAINFO")
[[ -n "$shots" ]] || fail "the metainfo names no screenshot"
for shot in $shots; do
  [[ -f "$ROOT/docs/$shot" ]] || fail "the screenshot $shot is not in docs/"
done
echo "ok: screenshots $(echo $shots)"

# Each icon is a PNG of its folder's size (width and height from its header).
for size in "${ICON_SIZES[@]}"; do
  icon=$DEST/usr/share/icons/hicolor/${size}x$size/apps/$APP_ID.png
  header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
  [[ ${header:0:16} == 89504e470d0a1a0a ]] || fail "$icon is not a PNG file"
  width=$((16#${header:32:8}))
  height=$((16#${header:40:8}))
  ((width == size && height == size)) || fail "$icon is ${width}x$height, not ${size}x$size"
done
echo "ok: icons in ${ICON_SIZES[*]} pixels"

# The manual page: groff reads it without a warning, and it names this version.
MAN=$DEST/usr/share/man/man1/hexmonger.1.gz
out=$(zcat "$MAN" | groff -man -ww -z -Tutf8 2>&1) || fail "groff: $out"
[[ -z "$out" ]] || fail "groff warns about the manual page: $out"
grep -q "^\.TH HEXMONGER 1 .*\"Hexmonger $VERSION\"" <<<"$(zcat "$MAN")" ||
  fail "the manual page does not name version $VERSION"
echo "ok: manual page"

# ---- The uninstall target removes every installed file and the program's
# own folders, as the README says, and leaves the rest of the tree alone.
mkdir -p "$DEST/usr/share/applications/kept"
DESTDIR=$DEST cmake --build "$BUILD_DIR" --target uninstall >/dev/null
left=$(cd "$DEST" && find . -type f -printf '%P\n')
[[ -z "$left" ]] || fail "after the uninstall target these files are left: $left"
left=$(cd "$DEST" && find . -type d -name hexmonger -printf '%P\n')
[[ -z "$left" ]] || fail "after the uninstall target these folders are left: $left"
[[ -d "$DEST/usr/share/applications/kept" ]] || fail "the uninstall target removed a folder of others"
echo "ok: cmake --build build --target uninstall removes what was installed"
