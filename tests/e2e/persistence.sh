#!/usr/bin/env bash
# End to end, as a person would: start the real program under Xvfb, type into
# the price, cost and fixed-cost fields, press Enter (the window stays), press
# Escape (the program ends with exit code 0), then start it again and find
# the inputs restored.
set -euo pipefail
exe="$1"
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool missing"; exit 0; }
done

work="$(mktemp -d)"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/bin" "$work/config"
cp "$exe" "$work/bin/quorvex"
cp "$(dirname "$exe")"/berechnung*.dat "$work/bin/" 2>/dev/null || true
[ -f "$work/bin/berechnung1.dat" ] || echo "Quorvex" > "$work/bin/berechnung1.dat"

display=""
for n in $(seq 90 130); do
  if [ ! -e "/tmp/.X${n}-lock" ] && [ ! -e "/tmp/.X11-unix/X${n}" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display"; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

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
  [ -n "$window" ] || { echo "FAIL: no window"; cat "$work/app.log"; exit 1; }
  # Give the program time to finish its first paint before any input.
  sleep 1.5
  xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
  sleep 0.5
}

click_field() {  # x y in client pixels
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.2
  xdotool click 1
  sleep 0.4
}

# Sets `code` to the program's exit code; a program that does not end within
# ten seconds is killed (code 137).
wait_exit() {
  ( sleep 10; kill -9 "$app_pid" ) >/dev/null 2>&1 &
  local watchdog=$!
  if wait "$app_pid"; then code=0; else code=$?; fi
  kill "$watchdog" 2>/dev/null || true
  app_pid=""
}

ini_value() { grep -a "^$1=" "$profile" | head -n1 | cut -d= -f2- | tr -d '\r'; }

# First run: type the three inputs (fields at 168 dialog units across; rows 68, 85, 101).
start_app
click_field 295 122; xdotool type --delay 80 "10"
click_field 295 149; xdotool type --delay 80 "7"
click_field 295 175; xdotool type --delay 80 "100"
xdotool key Return
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || { echo "FAIL: Enter closed the window"; exit 1; }
xdotool key Escape
wait_exit
[ "$code" = "0" ] || { echo "FAIL: exit code after Escape: $code"; cat "$work/app.log"; exit 1; }
[ "$(ini_value preis)" = "10" ] || { echo "FAIL: preis=$(ini_value preis)"; cat "$profile"; exit 1; }
[ "$(ini_value kosten)" = "7" ] || { echo "FAIL: kosten"; cat "$profile"; exit 1; }
[ "$(ini_value fixkosten)" = "100" ] || { echo "FAIL: fixkosten"; cat "$profile"; exit 1; }

# Second run: the fields come back; closing again writes what they hold.
rm -f "$profile.first"; cp "$profile" "$profile.first"
start_app
xdotool key Escape
wait_exit
[ "$code" = "0" ] || { echo "FAIL: exit code of the second run: $code"; exit 1; }
[ "$(ini_value preis)" = "10" ] && [ "$(ini_value kosten)" = "7" ] && [ "$(ini_value fixkosten)" = "100" ] ||
  { echo "FAIL: inputs not restored"; cat "$profile"; exit 1; }
echo "PASS"
