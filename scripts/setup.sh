#!/usr/bin/env bash
# Installs, with apt-get and only when missing, every Debian package that
# building, running and testing Hexmonger needs. Quick when all are present.
set -euo pipefail

PACKAGES=(
  # build
  cmake g++ pkgconf qt6-base-dev libgtest-dev libbenchmark-dev
  # music
  libfluidsynth-dev timgm6mb-soundfont
  # running without a display, end-to-end tests and screenshots
  xvfb xauth x11-utils xclip xdotool imagemagick
)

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
