#!/usr/bin/env bash
# Proves that each of the README's two commands sets up everything on a
# machine that has never seen Hexmonger. Makes a clean Debian 12 (bookworm,
# minbase) root with debootstrap and, for each command, a fresh copy of it with
# a clone of the repository's committed state in /root/hexmonger; then runs
# there, as root, with no display and a plain login's environment:
#     bash scripts/run.sh     (in the first copy)
#     bash scripts/test.sh    (in the second copy)
# and reports how long each took and its phases. Then the Debian package, made
# in the second copy as the README makes it (cd build && cpack -G DEB), is
# installed in a third fresh copy that has nothing else of the project's, and
# tried there by tests/packaging/installed_package.sh: installed with apt from
# the .deb file, started by a new user through its menu entry's command in
# Xvfb, quit through its menu, and removed. Not run by CI: it downloads a
# whole Debian system and builds everything twice from nothing (about twenty
# minutes on two cores).
#
# Usage (as root, on Debian):
#   bash scripts/fresh-machine-check.sh [--keep] [--overlay PATH[=FILE]]... [--deb FILE] [FOLDER]
# FOLDER (default /tmp/hexmonger-fresh, outside the repository) is made anew;
# the logs, the screenshot and the package are left beside it, as FOLDER.*.
# --keep leaves the Debian roots in FOLDER when done; they are removed otherwise.
# --overlay PATH copies PATH (relative to the repository's root) from the
# working tree over the clone, or FILE in its place, to try uncommitted
# changes the same way.
# --deb FILE skips the two commands and tries only the package FILE.
#
# The new roots reach Debian's packages the way this machine does: they get
# this machine's apt sources and its apt settings for the network (proxy,
# validity checks), and debootstrap uses the first Debian mirror found there.
set -euo pipefail

REPO=$(cd "$(dirname "$0")/.." && pwd)
KEEP=false
OVERLAYS=()
DEB=""
TARGET=/tmp/hexmonger-fresh
while (($#)); do
  case "$1" in
    --keep) KEEP=true ;;
    --overlay) OVERLAYS+=("$2"); shift ;;
    --deb) DEB=$(readlink -f "$2"); shift ;;
    -*) echo "unknown option: $1" >&2; exit 2 ;;
    *) TARGET=$1 ;;
  esac
  shift
done
case "$TARGET" in
  "$REPO" | "$REPO"/*) echo "the Debian root must lie outside the repository" >&2; exit 2 ;;
  /?*/?*) ;;
  *) echo "give the folder as an absolute path at least two folders deep" >&2; exit 2 ;;
esac
[[ $(id -u) -eq 0 ]] || { echo "run as root: debootstrap and chroot need it" >&2; exit 2; }
[[ -z "$DEB" || -f "$DEB" ]] || { echo "no such package: $DEB" >&2; exit 2; }

log() { printf '[%(%H:%M:%S)T] %s\n' -1 "$*"; }

# Only this check needs debootstrap, so it installs it itself.
install_debootstrap() {
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap \
    >/dev/null
}
if ! command -v debootstrap >/dev/null; then
  log "installing debootstrap"
  install_debootstrap || { apt-get update -qq && install_debootstrap; }
fi

# The first Debian mirror of this machine's apt sources (deb822 or one-line style).
MIRROR=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
  awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i !~ /security/) { print $i; exit } }')
if [[ -z "$MIRROR" ]]; then
  MIRROR=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk '$1 == "deb" && $0 !~ /security/ {
      for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }')
fi
MIRROR=${MIRROR:-http://deb.debian.org/debian}

MOUNTS=()
unmount_all() {
  local i
  for ((i = ${#MOUNTS[@]} - 1; i >= 0; i--)); do
    umount "${MOUNTS[i]}" 2>/dev/null || umount -l "${MOUNTS[i]}" 2>/dev/null || true
  done
  MOUNTS=()
}

# Ends whatever still runs inside a root: all of it was started by this check.
end_processes_in() {
  local root=$1 proc ended=false
  for proc in /proc/[0-9]*; do
    if [[ "$(readlink "$proc/root" 2>/dev/null)" == "$root" ]]; then
      kill "${proc#/proc/}" 2>/dev/null && ended=true
    fi
  done
  if $ended; then sleep 1; fi
}

cleanup() {
  local root
  for root in "$TARGET"/*/; do
    [[ -d "$root" ]] && end_processes_in "${root%/}"
  done
  unmount_all
  # Never remove a folder that still has something mounted in it.
  if ! $KEEP && [[ -d "$TARGET" ]] && ! grep -q " $TARGET/" /proc/mounts; then
    rm -rf "$TARGET"
  fi
}
trap cleanup EXIT

STARTED=$SECONDS
if [[ -e "$TARGET" ]]; then
  if grep -q " $TARGET/" /proc/mounts; then
    echo "$TARGET has mounts in it; unmount them first" >&2
    exit 1
  fi
  rm -rf "$TARGET"
fi
mkdir -p "$TARGET"
BASE=$TARGET/base

log "debootstrap bookworm (minbase) from $MIRROR into $BASE"
t=$SECONDS
debootstrap --variant=minbase bookworm "$BASE" "$MIRROR" >"$TARGET.debootstrap.log" 2>&1 ||
  { tail -n 30 "$TARGET.debootstrap.log" >&2; exit 1; }
DEBOOTSTRAP_TIME=$((SECONDS - t))
log "debootstrap took ${DEBOOTSTRAP_TIME}s; the root holds $(du -sh "$BASE" | cut -f1)"

# Registry access as on this machine: its Debian sources and network settings.
if compgen -G "/etc/apt/sources.list.d/*.sources" >/dev/null || [[ -s /etc/apt/sources.list ]]; then
  rm -f "$BASE/etc/apt/sources.list"
  if [[ -s /etc/apt/sources.list ]]; then cp /etc/apt/sources.list "$BASE/etc/apt/"; fi
  for f in /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list; do
    if [[ -e "$f" ]]; then cp "$f" "$BASE/etc/apt/sources.list.d/"; fi
  done
fi
for f in /etc/apt/apt.conf /etc/apt/apt.conf.d/*; do
  if [[ -f "$f" ]] && grep -qiE 'Acquire::' "$f"; then cp "$f" "$BASE/etc/apt/apt.conf.d/"; fi
done
cp /etc/resolv.conf "$BASE/etc/resolv.conf"

mount_in() {
  local what=$1 where=$2
  shift 2
  mount "$@" "$what" "$where"
  MOUNTS+=("$where")
}

# Prefixes every line with the time it came.
timestamped() {
  local line
  while IFS= read -r line; do printf '[%(%H:%M:%S)T] %s\n' -1 "$line"; done
}

# The time of the first line of a log that matches an extended regular expression.
first_time() {
  grep -E -m1 "^\[[0-9:]{8}\] ($2)" "$1" | cut -c2-9 || true
}

seconds_between() {
  if [[ -n "$1" && -n "$2" ]]; then
    echo "$(($(date -d "$2" +%s) - $(date -d "$1" +%s)))s"
  else
    echo "?"
  fi
}

SUMMARY=()

# A fresh copy of the new root, for the step named.
fresh_root() {
  local name=$1 root=$TARGET/$1
  log "a fresh copy of the new root for $name: $root"
  cp -a "$BASE" "$root"

  # The repository as committed, cloned by this machine's git: the new machine
  # is given the project's files, as a user who fetched them would have them.
  git clone -q --no-hardlinks "$REPO" "$root/root/hexmonger"
  local overlay path source
  for overlay in "${OVERLAYS[@]}"; do
    path=${overlay%%=*}
    source=$REPO/$path
    if [[ "$overlay" == *=* ]]; then source=${overlay#*=}; fi
    log "overlay: $path from $source"
    mkdir -p "$(dirname "$root/root/hexmonger/$path")"
    cp -a "$source" "$root/root/hexmonger/$path"
  done
  log "commit: $(git -C "$root/root/hexmonger" log -1 --format='%h %s')"
}

# Runs a command in /root/hexmonger of a root, as root, with no display and a
# plain login's environment, its output time-stamped into a log; then ends
# what it left running. Returns the command's status.
in_root() {
  local root=$1 command=$2 log=$3 status=0
  # What a booted machine has mounted and the build and tests use: processes,
  # devices (null, random, terminals), and shared memory for X clients.
  mount_in proc "$root/proc" -t proc
  mount_in sysfs "$root/sys" -t sysfs
  mount_in /dev "$root/dev" --bind
  mount_in /dev/pts "$root/dev/pts" --bind
  mount_in shm "$root/dev/shm" -t tmpfs

  log "in $root: $command"
  # A plain root login's environment: no display, nothing of this shell's.
  chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root TERM=dumb LANG=C.UTF-8 \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -c "cd /root/hexmonger && $command" 2>&1 | timestamped >"$log" ||
    status=$?
  end_processes_in "$root"
  unmount_all
  tail -n 12 "$log"
  return "$status"
}

# Runs one of the README's commands in a fresh copy of the new root.
run_in_fresh_root() {
  local name=$1 command=$2 root=$TARGET/$1 log=$TARGET.$1.log
  fresh_root "$name"
  local t=$SECONDS status=0
  in_root "$root" "$command" "$log" || status=$?
  local took=$((SECONDS - t))

  # Phases: set-up (packages), build, then the command's own work.
  local start installing building working ended
  start=$(head -n1 "$log" | cut -c2-9)
  installing=$(first_time "$log" "Installing:")
  building=$(first_time "$log" "\[ *[0-9]+%\]")
  working=$(first_time "$log" "Test project|No display was found")
  ended=$(tail -n1 "$log" | cut -c2-9)
  local phases
  phases="set-up $(seconds_between "$start" "$building")"
  phases+=", build $(seconds_between "$building" "$working")"
  phases+=", then $(seconds_between "$working" "$ended")"
  [[ -n "$installing" ]] || phases="$phases (no packages were missing)"
  log "'$command' ended with $status after ${took}s: $phases (log: $log)"
  SUMMARY+=("$command: ${took}s, exit $status; $phases")
  ((status == 0)) || return 1

  if [[ "$name" == run ]]; then
    local shot
    shot=$(sed -n 's/^\[[0-9:]*\] Screenshot of the main window: //p' "$log")
    [[ -n "$shot" && -s "$root$shot" ]] || { log "no screenshot was left"; return 1; }
    cp "$root$shot" "$TARGET.main-window.png"
    log "the screenshot is copied to $TARGET.main-window.png"
  fi
  if [[ "$name" == test ]]; then
    # The package, made as the README says, from the build the tests used.
    local built
    t=$SECONDS
    in_root "$root" "cd build && cpack -G DEB" "$TARGET.package.log" ||
      { log "cpack -G DEB failed (log: $TARGET.package.log)"; return 1; }
    built=$(find "$root/root/hexmonger/build" -maxdepth 1 -name 'hexmonger_*.deb' | head -n1)
    [[ -n "$built" ]] || { log "cpack made no package"; return 1; }
    DEB=$TARGET.$(basename "$built")
    cp "$built" "$DEB"
    log "cpack -G DEB took $((SECONDS - t))s; the package is copied to $DEB"
  fi
  if ! $KEEP; then rm -rf "$root"; fi
}

# Installs the package in a fresh copy of the new root and tries it there.
try_package_in_fresh_root() {
  local root=$TARGET/package log=$TARGET.package-install.log t=$SECONDS status=0
  fresh_root package
  # Under the name cpack gave it, as a user would have it.
  local name=${DEB##*/}
  name=${name#"${TARGET##*/}".}
  cp "$DEB" "$root/root/$name"
  in_root "$root" "bash tests/packaging/installed_package.sh /root/$name" "$log" ||
    status=$?
  log "installing and trying the package ended with $status after $((SECONDS - t))s (log: $log)"
  SUMMARY+=("the package $name installed, started, quit and removed: $((SECONDS - t))s, exit $status")
  ((status == 0)) || return 1
  if ! $KEEP; then rm -rf "$root"; fi
}

# In the README's order, each from nothing; then the package.
if [[ -z "$DEB" ]]; then
  run_in_fresh_root run "bash scripts/run.sh"
  run_in_fresh_root test "bash scripts/test.sh"
fi
try_package_in_fresh_root

log "all done in $((SECONDS - STARTED))s; debootstrap ${DEBOOTSTRAP_TIME}s"
for line in "${SUMMARY[@]}"; do log "  $line"; done
