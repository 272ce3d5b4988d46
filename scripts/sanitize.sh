#!/usr/bin/env bash
# The sanitizer build: builds everything with AddressSanitizer (leaks
# included) and UndefinedBehaviorSanitizer into build-asan/ (or
# $HEXMONGER_ASAN_DIR) and runs every test there, the end-to-end runs of the
# real program in Xvfb included. Fails when a test fails or when any process
# wrote a sanitizer report, even one whose exit status nobody checks.
#
#   bash scripts/sanitize.sh [extra ctest arguments, e.g. -R core]
#
# Reports go to build-asan/sanitizer-reports/ and are printed at the end.
# Third-party leaks, and only those, may be suppressed in tests/lsan.supp.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
bash scripts/setup.sh

BUILD_DIR=${HEXMONGER_ASAN_DIR:-build-asan}
# Debug: assertions on, and reports that point at the line.
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Debug -DHEXMONGER_SANITIZE=ON >/dev/null
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
BUILD_DIR=$(cd "$BUILD_DIR" && pwd)

REPORTS=$BUILD_DIR/sanitizer-reports
rm -rf "$REPORTS"
mkdir -p "$REPORTS"
# Some fault tests run the program as the user nobody: its reports count too.
chmod 1777 "$REPORTS"
# Every instrumented process, test or program, reads these from the environment.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$REPORTS/asan"
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$REPORTS/ubsan"

status=0
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 900 "$@" || status=$?

reports=("$REPORTS"/*)
if [[ -e ${reports[0]} ]]; then
  for report in "${reports[@]}"; do
    echo "---- $report"
    cat "$report"
  done
  echo "FAIL: the sanitizers reported ${#reports[@]} time(s); see above" >&2
  status=1
elif ((status == 0)); then
  echo "sanitizer build: every test passed and no sanitizer reported anything"
fi
exit "$status"
