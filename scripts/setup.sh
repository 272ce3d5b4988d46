#!/usr/bin/env bash
# Installs, with apt-get and only when missing, every Debian package that
# building, running and testing Hexmonger needs. Quick when all are present.
set -euo pipefail

PACKAGES=(
  # build
  cmake make g++ pkgconf qt6-base-dev libgtest-dev libbenchmark-dev  # qt6-base-dev holds Qt Concurrent too
  libyaml-cpp-dev  # a project's font widths and window table
  nlohmann-json3-dev  # the language server's messages
  clang libclang-rt-14-dev llvm-14  # fuzzing (libFuzzer); llvm-14 names the lines in crash reports
  # music
  libfluidsynth-dev timgm6mb-soundfont
  time valgrind libxcb1-dev  # benchmarks: GNU time's peak memory, the leak check, the splash timer
  # running without a display, end-to-end tests and screenshots
  xvfb xauth x11-utils xclip xdotool imagemagick
  # the accessibility check over AT-SPI
  python3-pyatspi at-spi2-core dbus-x11 dbus-daemon
  # the installed files and the Debian package: their validators, the manual
  # page's checker, and what cpack uses to find the program's libraries
  # (file tells it which files are programs, dpkg-shlibdeps their packages)
  desktop-file-utils appstream groff-base file dpkg-dev
  # the language server tried by real editors, headless: Neovim's own client
  # and Emacs with eglot
  neovim emacs-nox elpa-eglot
  # the Windows program: cross-built with MinGW-w64 (its POSIX threads, which
  # std::thread needs) and tested under Wine; yaml-cpp is built for it from
  # Debian's source package (see SOURCES below)
  g++-mingw-w64-x86-64-posix wine wine64
)
# Source packages fetched with apt-get source; their index needs deb-src.
SOURCES=(yaml-cpp)
# The VS Code extension is packaged and its grammar tested with npm tools;
# a machine whose Node.js already brings npm keeps it.
if ! command -v npm >/dev/null 2>&1; then
  PACKAGES+=(nodejs npm)
fi

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$pkg")
  fi
done

# Whether apt knows the source packages: it does once a deb-src entry exists.
have_sources() {
  local src
  for src in "${SOURCES[@]}"; do
    apt-cache showsrc --only-source "$src" 2>/dev/null | grep -q '^Package:' || return 1
  done
}

need_sources=0
if ! have_sources; then
  need_sources=1
fi

if ((${#missing[@]} == 0 && need_sources == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  SUDO=sudo
else
  SUDO=
fi

export DEBIAN_FRONTEND=noninteractive
if ((need_sources)); then
  # A deb-src entry beside each of the machine's entries for the release's
  # main suite, from the same mirror (apt's deb822 files and one-line lists).
  SRC_FILE=/etc/apt/sources.list.d/hexmonger-deb-src
  deb822=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /Types:[^\n]*deb/ && /Suites:[^\n]* bookworm( |\n|$)/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' || true)
  oneline=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    sed -nE 's/^deb (.* bookworm( .*)?)$/deb-src \1/p' || true)
  if [[ -z "$deb822$oneline" ]]; then
    deb822=$'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: bookworm\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg'
  fi
  echo "Adding Debian's source packages to apt's sources ($SRC_FILE.*)"
  if [[ -n "$deb822" ]]; then printf '%s\n' "$deb822" | $SUDO tee "$SRC_FILE.sources" >/dev/null; fi
  if [[ -n "$oneline" ]]; then printf '%s\n' "$oneline" | $SUDO tee "$SRC_FILE.list" >/dev/null; fi
fi
$SUDO apt-get update -qq
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
