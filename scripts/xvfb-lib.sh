# shellcheck shell=bash
# Sourced by scripts that need a private X display: start_xvfb starts Xvfb on
# a free display, waits until it accepts clients and exports DISPLAY;
# stop_xvfb ends it. Needs $work, a scratch folder of the caller.
xvfb_pid=""

# shellcheck disable=SC2154  # $work is the caller's
start_xvfb() {
  : > "$work/xvfb-display"
  # -noreset: the server must not restart when its last client leaves, or the
  # next client may find it gone for a moment.
  Xvfb -displayfd 3 -noreset -screen 0 1024x768x24 -nolisten tcp 3>"$work/xvfb-display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 300); do
    [ -s "$work/xvfb-display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { echo "Xvfb did not start" >&2; return 1; }
    sleep 0.1
  done
  [ -s "$work/xvfb-display" ] || { echo "Xvfb did not report a display" >&2; return 1; }
  DISPLAY=":$(tr -d '[:space:]' < "$work/xvfb-display")"
  export DISPLAY
}

stop_xvfb() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}
