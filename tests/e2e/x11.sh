# Helpers for driving the real Hexmonger binary in a virtual X server.
# Sourced by the end-to-end tests. Every process started here is recorded and
# ended by its own process id in `x11_cleanup`.

X11_PIDS=()
# Qt wants a private runtime folder; give each run its own.
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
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
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$fifo" 2>/dev/null &
  X11_PIDS+=($!)
  local number
  read -r -t 20 number <"$fifo" || fail "Xvfb did not start"
  rm -f "$fifo"
  export DISPLAY=":$number"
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
