# Helpers for driving the real Hexmonger binary in a virtual X server.
# Sourced by the end-to-end tests. Every process started here is recorded and
# ended by its own process id in `x11_cleanup`.

X11_PIDS=()
# Qt wants a private runtime folder; give each run its own.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
# Each run keeps its settings in a folder of its own and never reads or
# changes the caller's.
X11_CONFIG_HOME=$(mktemp -d)
export XDG_CONFIG_HOME=$X11_CONFIG_HOME
X11_DEADLINE=$((SECONDS + ${E2E_TIME_LIMIT:-240}))
TWIPS_PER_PIXEL=15
CLIENT_HEIGHT_PX=316   # the main window's client area: 4740 twips

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

check_deadline() {
  ((SECONDS < X11_DEADLINE)) || fail "time limit reached"
}

# Starts Xvfb on a display number it picks itself (never a fixed one).
x11_start_server() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
  X11_PIDS+=($!)
  local number
  read -r -t 20 number <"$fifo" || fail "Xvfb did not start"
  rm -f "$fifo"
  export DISPLAY=":$number"
  x11_start_session_bus
}

# A fresh working folder seeded as for a user, then the virtual X server; the
# shell moves into the folder (kept in WORK), which goes when the script ends,
# after every process started here.
x11_start_in_seeded_folder() {
  local root=$1
  WORK=$(mktemp -d)
  trap 'x11_cleanup; rm -rf "$WORK"' EXIT
  bash "$root/scripts/seed-workdir.sh" "$WORK"
  x11_start_server
  cd "$WORK"
}

# A private session bus, so nothing of the caller's desktop is touched and no
# program starts a bus of its own that outlives the test.
x11_start_session_bus() {
  local fifo address
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$fifo" 2>/dev/null &
  X11_PIDS+=($!)
  read -r -t 20 address <"$fifo" || fail "the session bus did not start"
  rm -f "$fifo"
  export DBUS_SESSION_BUS_ADDRESS=$address
}

x11_cleanup() {
  local pid
  for ((i = ${#X11_PIDS[@]} - 1; i >= 0; i--)); do
    pid=${X11_PIDS[i]}
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${X11_PIDS[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  X11_PIDS=()
  rm -rf "$X11_CONFIG_HOME"
}

# Waits (polling, bounded) until a command prints something; prints that.
wait_for() {
  local what=$1
  shift
  local out
  for _ in $(seq 1 200); do
    check_deadline
    out=$("$@" 2>/dev/null || true)
    if [[ -n "$out" ]]; then
      echo "$out"
      return 0
    fi
    sleep 0.05
  done
  fail "waited in vain for $what"
}

# The visible window with exactly this name, newest last.
window_named() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | tail -n1
}

# A visible window named $1 other than $2.
other_window_named() {
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$2" | tail -n1
}

# Keys go to the window that has the focus; without a window manager nobody
# moves it, so each step focuses its window first.
send_keys() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window"
  xdotool key --clearmodifiers "$@"
}

type_text() {
  local window=$1 text=$2
  xdotool windowfocus --sync "$window"
  xdotool type --delay 20 -- "$text"
}

# Clicks the main window at a place given in twips of its client area.
click_twips() {
  local window=$1 x=$2 y=$3
  local menu_bar
  eval "$(xdotool getwindowgeometry --shell "$window")"
  menu_bar=$((HEIGHT - CLIENT_HEIGHT_PX))
  xdotool mousemove --window "$window" $((x / TWIPS_PER_PIXEL)) $((menu_bar + y / TWIPS_PER_PIXEL)) click 1
  sleep 0.1
}

window_height() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  echo "$HEIGHT"
}

# The Count of a slot of Secrets.ini (16-bit signed, little-endian at byte 23).
slot_count() {
  local file=$1 slot=$2
  od -An -t d2 -j $(((slot - 1) * 128 + 23)) -N 2 "$file" | tr -d ' '
}

# The Code of a slot of Secrets.ini (5 single-byte characters at byte 18).
slot_code() {
  local file=$1 slot=$2
  dd if="$file" bs=1 skip=$(((slot - 1) * 128 + 18)) count=5 2>/dev/null
}

# ---- For the fault tests: starting, watching and quitting the program.

# Starts the program in the current folder through the command given (the
# binary itself, or a wrapper that ends by exec-ing it, so that the process id
# stays the program's) and records that id in APP.
start_hexmonger() {
  "$@" &
  APP=$!
  X11_PIDS+=("$APP")
}

# Quits through the File menu with the keyboard and waits for the process to end.
quit_hexmonger() {
  local main=$1
  send_keys "$main" alt+f
  sleep 0.3
  xdotool key q
  for _ in $(seq 1 100); do
    kill -0 "$APP" 2>/dev/null || return 0
    sleep 0.05
  done
  fail "Quit did not end the program"
}

# Fails unless the program is still running.
expect_running() {
  kill -0 "$APP" 2>/dev/null || fail "the program ended: $1"
}

# Waits for a message box, a window named Hexmonger other than $1 (give ""
# while the main window is not up yet), dismisses it with Return and waits
# until it is gone. Prints the box's window id.
dismiss_message_box() {
  local main=$1 box
  box=$(wait_for "a message box" other_window_named Hexmonger "${main:-none}")
  send_keys "$box" Return
  wait_for "the message box to go" bash -c "xdotool search --onlyvisible --name '^Hexmonger\$' | grep -qx '$box' || echo gone" >/dev/null
  echo "$box"
}

# Fails if a message box comes up within the given number of seconds.
expect_no_message_box() {
  local main=$1 seconds=$2 box
  for _ in $(seq 1 $((seconds * 10))); do
    box=$(other_window_named Hexmonger "$main" || true)
    [[ -z "$box" ]] || fail "an unexpected message box came up"
    sleep 0.1
  done
}

# Prints "yes" when the Secrets menu has been revealed, "no" otherwise:
# F4 opens "Secret Descriptions" only while the menu shows. The window is
# closed again with its default button.
secrets_menu_revealed() {
  local main=$1 window=""
  send_keys "$main" F4
  for _ in $(seq 1 10); do
    window=$(window_named "Secret Descriptions" || true)
    [[ -z "$window" ]] || break
    sleep 0.1
  done
  if [[ -z "$window" ]]; then
    echo no
    return 0
  fi
  send_keys "$window" Return
  wait_for "Secret Descriptions to go" bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Secret Descriptions\$') ]] && echo gone" >/dev/null
  echo yes
}

# The typical request through keys and clicks: New Code, "Get an Item" 80,
# End Code, Copy; fails unless [1D 0E FF 50] reaches the X clipboard. Counts
# one copy of the run.
item_request_works() {
  local main=$1 items
  send_keys "$main" ctrl+a
  click_twips "$main" 1927 4207                       # "Interactive Codes"
  click_twips "$main" 1627 1087                       # "Get an Item"
  items=$(wait_for "the item dialog" window_named "Item to Give")
  type_text "$items" "80"
  send_keys "$items" Return
  wait_for "the item dialog to go" bash -c "[[ -z \$(xdotool search --onlyvisible --name '^Item to Give\$') ]] && echo gone" >/dev/null
  send_keys "$main" ctrl+s
  send_keys "$main" ctrl+c
  dismiss_message_box "$main" >/dev/null
  expect_clipboard "[1D 0E FF 50]" "the typical request"
}

# The text on the X clipboard, empty when there is none.
clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }

# Fails unless the X clipboard comes to hold exactly WANT within two seconds
# (the program hands the text to the X server a moment after the copy).
expect_clipboard() {
  local want=$1 what=$2 got
  for _ in $(seq 1 40); do
    got=$(clipboard)
    [[ "$got" == "$want" ]] && return 0
    sleep 0.05
  done
  fail "$what: the clipboard holds '$got', not '$want'"
}

# Every entry under a folder with its kind, mode and size, then the SHA-256 of
# every file: two snapshots are equal only when nothing was added, removed,
# shrunk or changed. Entries whose name matches the optional extended regular
# expression $2 are left out (files the program is meant to write).
snapshot_folder() {
  local leave_out=${2:-^\$}
  (cd "$1" &&
    find . -mindepth 1 -printf '%y %m %s %P\n' | LC_ALL=C sort &&
    find . -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum) |
    { grep -Ev "$leave_out" || true; }
}

# Fails, showing the difference, unless a folder matches an earlier snapshot
# taken with the same leave-out expression.
expect_snapshot() {
  local folder=$1 before=$2 what=$3 leave_out=${4:-^\$} after
  after=$(snapshot_folder "$folder" "$leave_out")
  if [[ "$after" != "$before" ]]; then
    diff <(echo "$before") <(echo "$after") >&2 || true
    fail "$what"
  fi
}

# Writes the Code of a slot of Secrets.ini (5 bytes at byte 18 of the slot).
put_slot_code() {
  local file=$1 slot=$2 code=$3
  printf '%-5s' "$code" | dd of="$file" bs=1 seek=$(((slot - 1) * 128 + 18)) conv=notrunc 2>/dev/null
}
