#!/usr/bin/env bash
# End to end, as a person would: start the real program under Xvfb, type into
# the price field, Tab to the cost and fixed-cost fields and type there, press
# Enter (the window stays and keeps taking keys), press Escape (the program
# ends with exit code 0), then start it again and find the inputs restored.
set -euo pipefail
exe="$1"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (scripts/install-deps installs it)"; exit 1; }
done

work="$(mktemp -d)"
# shellcheck source=../../scripts/xvfb-lib.sh
source "$(dirname "$0")/../../scripts/xvfb-lib.sh"
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/bin" "$work/config"
cp "$exe" "$work/bin/quorvex"
cp "$(dirname "$exe")"/berechnung*.dat "$work/bin/" 2>/dev/null || true
[ -f "$work/bin/berechnung1.dat" ] || echo "Quorvex" > "$work/bin/berechnung1.dat"

start_xvfb

export XDG_CONFIG_HOME="$work/config"
export QT_QPA_PLATFORM=xcb
profile="$XDG_CONFIG_HOME/quorvex.INI"

start_app() {
  "$work/bin/quorvex" >"$work/app.log" 2>&1 &
  app_pid=$!
  window=""
  for _ in $(seq 100); do
    window="$(xdotool search --onlyvisible --name '^Quorvex$' 2>/dev/null | head -n1 || true)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || fail "no window $(cat "$work/app.log")"
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  # Keys go where the X server's focus is: wait until it is on the window.
  for _ in $(seq 100); do
    [ "$(xdotool getwindowfocus 2>/dev/null)" = "$window" ] && return
    sleep 0.1
  done
  fail "the window never got the keyboard focus"
}

# Sets `code` to the program's exit code, or "running" when it has not ended
# within ten seconds. (No watchdog subshell: it would carry the EXIT trap.)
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

# On failure, keep a picture of the screen for whoever reads the log.
fail() {
  echo "FAIL: $*"
  [ -f "$profile" ] && { echo "--- profile"; cat "$profile"; }
  echo "--- program output"; cat "$work/app.log" 2>/dev/null || true
  ls -la "$XDG_CONFIG_HOME" 2>&1 || true
  if command -v import >/dev/null && [ -n "${DISPLAY:-}" ]; then
    import -window root "${TMPDIR:-/tmp}/quorvex-e2e-failure.png" 2>/dev/null &&
      echo "screen: ${TMPDIR:-/tmp}/quorvex-e2e-failure.png"
  fi
  exit 1
}

ini_value() { grep -a "^$1=" "$profile" | head -n1 | cut -d= -f2- | tr -d '\r'; }

# First run: the price field has the focus at the start; Tab moves through the
# fields in their order, selecting what each holds.
start_app
xdotool type --delay 80 "10"
xdotool key Tab; xdotool type --delay 80 "7"
xdotool key Tab; xdotool type --delay 80 "100"
# Enter changes nothing: the window stays and the next key still reaches the field.
xdotool key Return
xdotool type --delay 80 "0"
xdotool key Escape
wait_exit
[ "$code" = "0" ] || fail "exit code after Escape: $code $(cat "$work/app.log")"
[ "$(ini_value preis)" = "10" ] && [ "$(ini_value kosten)" = "7" ] && [ "$(ini_value fixkosten)" = "1000" ] ||
  fail "typed inputs not stored"

# Second run: the fields come back; closing again writes what they hold.
rm -f "$profile.first"; cp "$profile" "$profile.first"
start_app
xdotool key Escape
wait_exit
[ "$code" = "0" ] || fail "exit code of the second run: $code"
[ "$(ini_value preis)" = "10" ] && [ "$(ini_value kosten)" = "7" ] && [ "$(ini_value fixkosten)" = "1000" ] ||
  fail "inputs not restored"
echo "PASS"
