# Helpers for the tests of the installed program: installing the build as
# it would lie under /usr, and what such an installation must hold.
# Sourced by scripts run as
#   <script> <build folder> <repository root> <application id> <version>
BUILD_DIR=$1
ROOT=$2
APP_ID=$3
VERSION=$4

ICON_SIZES=(16 24 32 48 64 128 256)
DATA_FILES=(Choices.zub Tklog.zub Graph04.ico)

# Installs the build into the folder given, as if into /usr.
install_into() {
  DESTDIR=$1 cmake --install "$BUILD_DIR" --prefix /usr >/dev/null
}

# Every file an installation holds, relative to the root, one a line.
expected_files() {
  local size name
  echo usr/bin/hexmonger
  echo usr/libexec/hexmonger/hexmonger
  echo usr/libexec/hexmonger/hexmonger-music
  for name in "${DATA_FILES[@]}"; do echo "usr/share/hexmonger/$name"; done
  echo "usr/share/applications/$APP_ID.desktop"
  echo "usr/share/metainfo/$APP_ID.metainfo.xml"
  for size in "${ICON_SIZES[@]}"; do
    echo "usr/share/icons/hicolor/${size}x$size/apps/$APP_ID.png"
  done
  echo usr/share/man/man1/hexmonger.1.gz
  echo usr/share/doc/hexmonger/copyright
}

# Defined once for scripts that do not source the X helpers, which have it too.
if ! declare -F fail >/dev/null; then
  fail() {
    echo "FAIL: $*" >&2
    exit 1
  }
fi
