#!/usr/bin/env bash
# "hexmonger check" against hostile input: named pipes named and found in a
# folder, a device, folders that cannot be listed, a long line dense with
# findings at 10k to 80k findings, a big file dense with findings, a clean
# file just under the size the check reads and one of 1 GB, a folder tree
# 4,000 deep, a file name holding a line break. Prints one row each: the exit
# status, the wall time, the peak memory and the first line the check printed.
# A run that has not ended after its time limit is killed, and says so.
# Not a test: some inputs take minutes and gigabytes of disk. The big files
# are made only when the disk has room for them, and skipped with a message
# otherwise.
#
# Usage: bash bench/hostile-check.sh [--program PATH] [--quick] [--limit SECONDS]
#   --program  the hexmonger to run (default: build/app/hexmonger, built first)
#   --quick    leave out the big files (160 MB, 250 MB and 1 GB)
#   --limit    seconds before a run is killed (default 120; five times that
#              for the big files). The named pipes and the device are given
#              15 s: a check that waits on a pipe never ends, and one that
#              reads a device without end takes more memory every second.
# shellcheck source=bench/common.sh
source "$(dirname "$0")/common.sh"

PROGRAM=
QUICK=0
LIMIT=120
while (($#)); do
  case $1 in
    --program) PROGRAM=$(realpath "$2"); shift 2 ;;
    --quick) QUICK=1; shift ;;
    --limit) LIMIT=$2; shift 2 ;;
    -h|--help) sed -n '2,19p' "$0"; exit 0 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done
if [[ -z $PROGRAM ]]; then
  bench_build hexmonger
  PROGRAM=$BUILD_DIR/app/hexmonger
fi
echo "Machine: $(bench_machine)"
echo "Program: $PROGRAM"

# The inputs live where the user nobody can reach them: the folders that
# cannot be listed are tried as that user, since root lists any folder.
chmod 755 "$BENCH_TMP"
W=$BENCH_TMP/inputs
mkdir -m 755 "$W"
AS_USER=()
if ((EUID == 0)); then
  AS_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
fi

# Bytes free where the inputs are made.
free_bytes() { df --output=avail -B1 "$W" | tail -n1 | tr -d ' '; }

# A file of `bytes` bytes: `line` again and again, cut at the size.
# (yes ends on a broken pipe, which is no failure here.)
repeat_to() {  # file bytes line
  (set +o pipefail; yes "$3" | head -c "$2" >"$1")
}

printf '%-26s %6s %9s %10s  %s\n' input exit seconds "peak MB" "first line printed"
row() {  # name, then the command's arguments after "check"
  local name=$1 status seconds kb said
  shift
  local out=$BENCH_TMP/out err=$BENCH_TMP/err times=$BENCH_TMP/times
  /usr/bin/time -f '%x %e %M' -o "$times" \
    "${RUN_AS[@]}" timeout --foreground -s KILL "$ROW_LIMIT" "$PROGRAM" check "$@" >"$out" 2>"$err" </dev/null || true
  read -r status seconds kb < <(tail -n1 "$times")
  [[ $status == 137 ]] && status="killed"
  said=$(head -n1 "$err")
  [[ -n $said ]] || said=$(head -n1 "$out")
  said=${said//$W\//}
  # A long line shows its start and its end, where what went wrong is said.
  ((${#said} <= 90)) || said="${said:0:40}...${said: -47}"
  printf '%-26s %6s %9s %10.1f  %s\n' "$name" "$status" "$seconds" \
    "$(awk -v kb="$kb" 'BEGIN { print kb / 1024 }')" "$(cat -v <<<"$said")"
  rm -f "$out" "$err" "$times"
}
RUN_AS=()
ROW_LIMIT=15

mkfifo "$W/pipe.ccs"
row "named pipe, named" "$W/pipe.ccs"
mkdir "$W/found"
printf '"@Hello." end\n' >"$W/found/a.ccs"
mkfifo "$W/found/b.ccs"
row "named pipe, found" "$W/found"
row "/dev/zero" /dev/zero
ROW_LIMIT=$LIMIT

mkdir -p "$W/locked/sub"
printf '"@Hello." end\n' >"$W/locked/a.ccs"
printf '"[18 0B]" eob\n' >"$W/locked/sub/b.ccs"
chmod 000 "$W/locked/sub"
RUN_AS=("${AS_USER[@]}")
row "unlistable folder, named" "$W/locked/sub"
row "unlistable folder, found" "$W/locked"
RUN_AS=()
chmod 755 "$W/locked/sub"

for count in 10000 20000 40000 80000; do
  (set +o pipefail; yes '[18 0B]' | head -n "$count" | tr -d '\n' >"$W/line-$count.txt")
  row "[18 0B] x $((count / 1000))k on one line" "$W/line-$count.txt"
  rm "$W/line-$count.txt"
done

mkdir "$W/deep"
printf '"[18 0B]" eob\n' >"$W/deep/top.ccs"
(
  # 1,000 levels at a time: a path of each stays within what the system takes.
  chunk=$(printf 'd/%.0s' {1..1000})
  cd "$W/deep" || exit 1
  for ((part = 0; part < 4; part++)); do
    mkdir -p "$chunk" && cd "$chunk" || exit 1
  done
  printf '"[18 0B]" eob\n' >bottom.ccs
)
row "tree 4,000 folders deep" "$W/deep"
rm -rf "$W/deep"

mkdir "$W/names"
printf '"[18 0B]" eob\n' >"$W/names/line"$'\n'"break.ccs"
row "line break in a name" "$W/names"

if ((QUICK)); then
  echo "(--quick: the big files left out)"
else
  ROW_LIMIT=$((5 * LIMIT))
  dense=$(printf '[18 0B]%.0s' {1..100})
  big() {  # name, bytes, file, line
    if (($(free_bytes) < $2 + (1 << 30))); then
      echo "$1: skipped, $(($(free_bytes) >> 20)) MB free is too little for it"
      return
    fi
    repeat_to "$3" "$2" "$4"
    row "$1" "$3"
    rm "$3"
  }
  big "160 MB dense with findings" $((160 << 20)) "$W/dense.txt" "$dense"
  big "250 MB clean" $((250 << 20)) "$W/clean250.txt" "@Hello there, how are you doing today? Fine, thanks."
  big "1 GB clean" $((1 << 30)) "$W/clean1g.txt" "@Hello there, how are you doing today? Fine, thanks."
fi
echo "(load average now: $(cut -d' ' -f1-3 /proc/loadavg))"
