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
)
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

if ((${#missing[@]} == 0)); then
  exit 0
fi

if [[ $(id -u) -ne 0 ]]; then
  SUDO=sudo
else
  SUDO=
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
