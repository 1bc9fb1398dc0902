# shellcheck shell=bash
# Sourced by the end-to-end scripts: the real program in a folder of its own
# under a private X display, started, waited for and ended as a person would.
# The caller sets `work` (a scratch folder) before sourcing and may define
# `on_failure` to print more when a check fails.
# shellcheck source=../../scripts/xvfb-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb-lib.sh"
app_pid=""
window=""

need_tools() {
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (scripts/install-deps installs it)"; exit 1; }
  done
}

fail() {
  echo "FAIL: $*"
  if declare -F on_failure >/dev/null; then on_failure || true; fi
  echo "--- program output"; cat "$work/app.log" 2>/dev/null || true
  if command -v import >/dev/null && [ -n "${DISPLAY:-}" ]; then
    import -window root "${TMPDIR:-/tmp}/quorvex-e2e-failure.png" 2>/dev/null &&
      echo "screen: ${TMPDIR:-/tmp}/quorvex-e2e-failure.png"
  fi
  exit 1
}

# Tries a command every tenth of a second until it succeeds: wait_for TENTHS COMMAND...
wait_for() {
  local tries="$1"; shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# The program folder $work/bin with a copy of the program and the required data file.
prepare_program() {
  mkdir -p "$work/bin" "$work/config"
  cp "$1" "$work/bin/quorvex"
  echo "Quorvex" > "$work/bin/berechnung1.dat"
  export XDG_CONFIG_HOME="$work/config"
  export QT_QPA_PLATFORM=xcb
}

# A desktop URL opener first on PATH that writes each address it gets as a line of $work/opened.
install_recording_opener() {
  mkdir -p "$work/path"
  cat > "$work/path/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >> "$work/opened"
SCRIPT
  chmod +x "$work/path/xdg-open"
  export PATH="$work/path:$PATH"
  # A plain X session: no desktop environment or portal stands between Qt and xdg-open.
  unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID BROWSER || true
}

find_window() {
  window="$(xdotool search --onlyvisible --name '^Quorvex$' 2>/dev/null | head -n1 || true)"
  [ -n "$window" ]
}

has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ]; }

# Starts the program and returns once its window is up and has the keyboard focus.
start_app() {
  "$work/bin/quorvex" >"$work/app.log" 2>&1 &
  app_pid=$!
  wait_for 100 find_window || fail "no window"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  wait_for 100 has_focus || fail "the window never got the keyboard focus"
}

# Sets `code` to the program's exit code, or "running" when it has not ended
# within ten seconds. (No watchdog subshell: it would carry the EXIT trap.)
# shellcheck disable=SC2034  # code is read by the calling script
wait_exit() {
  code="running"
  for _ in $(seq 100); do
    if ! kill -0 "$app_pid" 2>/dev/null || [ "$(ps -o stat= -p "$app_pid" 2>/dev/null | cut -c1)" = "Z" ]; then
      if wait "$app_pid"; then code=0; else code=$?; fi
      app_pid=""
      return
    fi
    sleep 0.1
  done
}

# Ends a process and waits until it is gone: the program closes as at the end of a
# session and writes its profile, which must be done before its folder is removed.
stop_process() {
  local pid="$1"
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

stop_app() {
  stop_process "$app_pid"
  app_pid=""
}

remove_work() { rm -rf "$work" 2>/dev/null || true; }

# A window manager the script started (openbox, say), ended with stop_wm.
wm_pid=""
stop_wm() {
  stop_process "$wm_pid"
  wm_pid=""
}

# A value of the program's profile; the script sets $profile.
# shellcheck disable=SC2154
ini_value() { grep -a "^$1=" "$profile" | head -n1 | cut -d= -f2- | tr -d '\r'; }

# Client coordinates of the main dialog ($window) in pixels (dialog units
# times 1.5 across, 1.625 down); xwininfo's absolute position is the client
# area's, inside a window manager's frame too.
client_x=0
client_y=0
find_client() {
  client_x="$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')"
  client_y="$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')"
}
at() { xdotool mousemove "$((client_x + $1))" "$((client_y + $2))"; }
click_at() {
  at "$1" "$2"
  sleep 0.2
  xdotool click "${3:-1}"
}
# shellcheck disable=SC2120  # the button is optional: a left click
price_field() { click_at 295 121 "${1:-1}"; } # edit 1002 at 168, 68, 58 x 14
price_decrease() { click_at 389 201; }        # button 1008 at 231, 117, 57 x 14

# Weston on the socket "quorvex-e2e" in $XDG_RUNTIME_DIR, drawing with pixman so
# that screenshots have pixels; --debug lets the screenshooter in; the log
# ($work/weston.log) records the protocol. start_weston BACKEND (headless-backend.so,
# or x11-backend.so for a window of $DISPLAY). Exports the Wayland platform.
# shellcheck disable=SC2034  # weston_pid is read by the calling script
weston_pid=""
# shellcheck disable=SC2034
start_weston() {
  weston --backend="$1" --use-pixman --width=1024 --height=768 --socket=quorvex-e2e \
    --no-config --idle-time=0 --debug --log="$work/weston.log" --logger-scopes=log,proto >/dev/null 2>&1 &
  weston_pid=$!
  socket_up() { [ -S "$XDG_RUNTIME_DIR/quorvex-e2e" ]; }
  wait_for 100 socket_up || fail "weston did not start"
  export WAYLAND_DISPLAY=quorvex-e2e QT_QPA_PLATFORM=wayland
}

# Presses the left button at one screen point, moves past the drag distance in
# small steps and across to another, and lets go: drag_pointer X Y TO_X TO_Y.
drag_pointer() {
  local x="$1" y="$2" to_x="$3" to_y="$4"
  xdotool mousemove "$x" "$y"
  sleep 0.3
  xdotool mousedown 1
  sleep 0.2
  for step in $(seq 1 10); do
    xdotool mousemove "$((x + step * 3))" "$((y + step))"
    sleep 0.05
  done
  for step in $(seq 1 20); do
    xdotool mousemove "$((x + 30 + (to_x - x - 30) * step / 20))" "$((y + 10 + (to_y - y - 10) * step / 20))"
    sleep 0.05
  done
  sleep 0.5
  xdotool mousemove "$((to_x + 1))" "$((to_y + 1))"
  sleep 0.3
  xdotool mouseup 1
}

# The drop receiver's log ($work/receiver.log) holds the homepage link's drag:
# its address as text/uri-list and the Windows URL format; nothing was opened by it.
check_link_dropped() {
  dropped() { grep -q '^uri-list' "$work/receiver.log" 2>/dev/null; }
  wait_for 50 dropped || fail "nothing was dropped on the receiver"
  grep -q '^uri-list https://www.wendrabek.example/%0D%0A$' "$work/receiver.log" ||
    fail "the receiver did not get the address as text/uri-list"
  grep -q '^format application/x-qt-windows-mime;value="UniformResourceLocator"$' "$work/receiver.log" ||
    fail "the receiver did not get the UniformResourceLocator format"
  [ "$(wc -l < "$work/opened")" -eq 1 ] || fail "the drag opened the link: $(cat "$work/opened")"
  echo "dragged: $(grep '^uri-list' "$work/receiver.log")"
}
