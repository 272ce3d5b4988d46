#!/usr/bin/env bash
# Sets up what is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# With the Windows program, cross-built and then tested under Wine.
bash scripts/build.sh -DHEXMONGER_BUILD_WINDOWS=ON
# Each fuzz target for a few seconds from its seeds (clang build in build-fuzz/),
# so that none of them rots; the longer runs are scripts/fuzz.sh on its own.
bash scripts/fuzz.sh -t 5 --fresh
BUILD_DIR=${HEXMONGER_BUILD_DIR:-build}
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 600
