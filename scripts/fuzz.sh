#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/ (or $HEXMONGER_FUZZ_DIR) and runs
# each for a bounded time, starting from the seeds in fuzz/corpus/<target>/.
#
#   bash scripts/fuzz.sh [-t SECONDS] [--fresh] [TARGET...]
#
#   -t SECONDS  time per target (default 60)
#   --fresh     start from the seeds alone and keep nothing; without it the
#               inputs found are kept in build-fuzz/corpus/<target>/ and the
#               next run goes on from them
#   TARGET      fuzz_byte_text, fuzz_code_block, fuzz_explain, fuzz_script_text,
#               fuzz_secrets_file, fuzz_language_server
#               (default: all)
#
# The explainer's and the CCScript reader's targets spend half their time on
# inputs of any length up to 64 kB (see below), and keep the long inputs they
# find in build-fuzz/corpus/<target>-long/.
#
# Prints one line per target, with the largest input it tried, and fails when
# any target crashed or broke an expectation; the input that did it is saved in build-fuzz/artifacts/ and the
# whole log in build-fuzz/logs/<target>.log. Replay it with
#   build-fuzz/fuzz/<target> build-fuzz/artifacts/<file>
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

SECONDS_EACH=60
FRESH=0
TARGETS=()
while (($#)); do
  case $1 in
    -t) SECONDS_EACH=$2; shift 2 ;;
    --fresh) FRESH=1; shift ;;
    -h|--help) sed -n '2,20p' "$0"; exit 0 ;;
    *) TARGETS+=("$1"); shift ;;
  esac
done
((${#TARGETS[@]})) || TARGETS=(fuzz_byte_text fuzz_code_block fuzz_explain fuzz_script_text fuzz_secrets_file
  fuzz_language_server)

bash scripts/setup.sh  # clang and its runtimes among the rest; quick when present
BUILD_DIR=${HEXMONGER_FUZZ_DIR:-build-fuzz}
cmake -S . -B "$BUILD_DIR" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DHEXMONGER_BUILD_UI=OFF -DHEXMONGER_BUILD_TESTS=OFF -DHEXMONGER_BUILD_BENCHMARKS=OFF \
  -DHEXMONGER_BUILD_FUZZERS=ON >/dev/null
BUILD_DIR=$(cd "$BUILD_DIR" && pwd)
mkdir -p "$BUILD_DIR/artifacts" "$BUILD_DIR/logs"
if ! cmake --build "$BUILD_DIR" --parallel "$(nproc)" --target "${TARGETS[@]}" >"$BUILD_DIR/logs/build.log" 2>&1; then
  cat "$BUILD_DIR/logs/build.log" >&2
  echo "fuzz targets: the build failed" >&2
  exit 1
fi

# Readable stacks in a crash report when the LLVM symbolizer is there.
if [[ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]]; then
  export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi
export UBSAN_OPTIONS=print_stacktrace=1

# The secrets target writes a Secrets.ini per input and syncs it to disk;
# in memory (/dev/shm) that costs nothing, on a disk it is some 50 times slower.
SCRATCH_BASE=/tmp
[[ -d /dev/shm && -w /dev/shm ]] && SCRATCH_BASE=/dev/shm
SCRATCH=$(mktemp -d "$SCRATCH_BASE/hexmonger-fuzz-XXXXXX")
trap 'rm -rf "$SCRATCH"' EXIT

failed=0
for target in "${TARGETS[@]}"; do
  seeds=$ROOT/fuzz/corpus/$target
  [[ -d $seeds ]] || { echo "$target: no seed corpus in fuzz/corpus/$target" >&2; exit 2; }
  if ((FRESH)); then
    corpus=$SCRATCH/corpus-$target
  else
    corpus=$BUILD_DIR/corpus/$target
  fi
  mkdir -p "$corpus" "$SCRATCH/tmp-$target"
  log=$BUILD_DIR/logs/$target.log
  : >"$log"
  # The explainer and the CCScript reader are tried on pastes and files of up
  # to 64 kB. libFuzzer grows its inputs slowly, and small ones run fast and
  # find the most paths: so half the time goes to inputs grown as libFuzzer
  # likes, from the seeds, and the other half to inputs of any length up to
  # the most from the start (-len_control=0), from those and the seeds of
  # 64 kB in fuzz/corpus/<target>-long/, the long inputs found kept apart so
  # that the first half stays quick. The other targets keep libFuzzer's
  # defaults.
  long_seeds=$ROOT/fuzz/corpus/$target-long
  steps=(plain)
  if [[ -d $long_seeds ]]; then
    mkdir -p "$corpus-long"
    steps=(grown long)
    ((SECONDS_EACH >= 2)) || steps=(long)
  fi
  # New inputs go to the first folder only; the seeds are read, never written.
  status=0
  left=$SECONDS_EACH
  for ((step = 0; step < ${#steps[@]} && status == 0; step++)); do
    seconds=$((left / (${#steps[@]} - step)))
    left=$((left - seconds))
    case ${steps[step]} in
      plain) arguments=("$corpus" "$seeds") ;;
      grown) arguments=(-max_len=65536 "$corpus" "$seeds") ;;
      long) arguments=(-max_len=65536 -len_control=0 "$corpus-long" "$corpus" "$seeds" "$long_seeds") ;;
    esac
    TMPDIR=$SCRATCH/tmp-$target "$BUILD_DIR/fuzz/$target" -max_total_time="$seconds" \
      -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$BUILD_DIR/artifacts/$target-" \
      "${arguments[@]}" >>"$log" 2>&1 || status=$?
  done
  done_line=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n1 || true)
  if ((status == 0)) && [[ -n $done_line ]]; then
    runs=$(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | sed -E 's/^#([0-9]+).*/\1/' | awk '{ n += $1 } END { print n }')
    cov=$(sed -E 's/.*cov: ([0-9]+).*/\1/' <<<"$done_line")
    corp=$(sed -E 's/.*corp: ([0-9]+\/[0-9]+[a-zA-Z]*).*/\1/' <<<"$done_line")
    largest=$(sed -n 's/^largest input tried: \([0-9]*\) bytes$/\1/p' "$log" | sort -n | tail -n1)
    echo "$target: ok, $runs inputs in ${SECONDS_EACH}s, no crash (coverage $cov, corpus $corp," \
      "largest input tried ${largest:-?} bytes)"
  else
    failed=1
    artifact=$(grep -oE "Test unit written to [^ ]+" "$log" | tail -n1 | sed 's/Test unit written to //' || true)
    echo "$target: FAILED (exit $status); input: ${artifact:-none saved}; log: $log"
    grep -E 'fuzz expectation failed|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error' "$log" | head -n5 | sed 's/^/  /'
  fi
done
exit "$failed"
