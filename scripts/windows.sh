#!/usr/bin/env bash
# Makes the package for Windows users: a zip with hexmonger.exe (the command
# line, cross-built with MinGW-w64: see windows/), a short README for them, a
# Visual Studio Code task and the licence. Sets up what is missing first;
# builds only the Windows program. Prints the zip's path and size.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${HEXMONGER_BUILD_DIR:-build}
bash scripts/setup.sh
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHEXMONGER_BUILD_WINDOWS=ON >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target windows_package
zip=$(sed -n 's/^HEXMONGER_WINDOWS_ZIP:INTERNAL=//p' "$BUILD_DIR/CMakeCache.txt")
echo "$zip ($(stat -c %s "$zip") bytes)"
