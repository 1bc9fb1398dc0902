#!/usr/bin/env bash
# On Wayland, as a native client of a headless Weston (no X display at all):
# the real program with a stored profile opens its window, seen from the
# compositor's side (its protocol log names the toplevel "Quorvex" with the
# app_id its desktop entry is named after, its screenshooter shows the chart's
# break-even line), the banner rotation shows its banner, and ending the
# session the way a desktop does (SIGTERM) closes it with exit code 0 and the
# profile written again. A missing or broken Wayland display gives a German
# message and exit code 1, never a crash.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
# shellcheck source=../support/e2e-lib.sh
source "$(dirname "$0")/../support/e2e-lib.sh"
trap 'stop_app; stop_process "$weston_pid"; remove_work' EXIT
need_tools weston weston-screenshooter convert
on_failure() { echo "--- compositor"; grep -v '\[proto\]' "$work/weston.log" 2>/dev/null | tail -n 20 || true; }

unset DISPLAY
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME" "$work/bin" "$work/shots"

# The program in a folder of its own: a banner list of one magenta banner.
cp "$exe" "$work/bin/quorvex"
echo "Quorvex" > "$work/bin/berechnung1.dat"
cp "$(dirname "$exe")/berechnung13.dat" "$work/bin/" 2>/dev/null || true
convert -size 158x1100 xc:'#FF00FF' "$work/bin/farbe.jpg"
printf 'E2E;farbe.jpg;https://banner.example/;5000;01.01.2026;Banner-Tipp;1\r\n' > "$work/bin/banner1.txt"

# Bad input first: no compositor at the named display, and a file that is no socket.
touch "$work/kein-socket"
for display in nirgends "$work/kein-socket"; do
  code=0
  WAYLAND_DISPLAY="$display" QT_QPA_PLATFORM=wayland "$work/bin/quorvex" >"$work/app.log" 2>&1 || code=$?
  [ "$code" = "1" ] || fail "display '$display': exit code $code, expected 1"
  grep -q '^Quorvex kann kein Fenster öffnen: keine Verbindung zum Bildschirm' "$work/app.log" ||
    fail "display '$display': no German message"
done

# The compositor, headless.
start_weston headless-backend.so

printf '[MAIN]\r\nkosten=7\r\npreis=10\r\nfixkosten=100\r\npreisaenderung=5\r\n' > "$XDG_CONFIG_HOME/quorvex.INI"
"$work/bin/quorvex" >"$work/app.log" 2>&1 &
app_pid=$!

titled() { grep -Eq 'rq xdg_toplevel@[0-9]+\.set_title\("Quorvex"\)' "$work/weston.log"; }
wait_for 100 titled || fail "the compositor saw no toplevel named Quorvex"
# Its app_id names the desktop entry, so docks show it under the launcher's icon.
app_id="$(sed -nE 's/.*rq xdg_toplevel@[0-9]+\.set_app_id\("([^"]*)"\).*/\1/p' "$work/weston.log" | head -n1)"
[ "$app_id" = "example.wendrabek.quorvex" ] || fail "app_id '$app_id', expected example.wendrabek.quorvex"
[ -f "$(dirname "$0")/../../res/desktop/$app_id.desktop" ] || fail "no desktop entry named after the app_id $app_id"

# Pixels of a colour (fuzz 10 %) in the compositor's newest screenshot.
shoot() {
  rm -f "$work/shots"/*.png
  (cd "$work/shots" && timeout 10 weston-screenshooter >/dev/null 2>&1) || return 1
  shot="$(ls "$work/shots"/*.png 2>/dev/null | head -n1)"
  [ -n "$shot" ]
}
count() {
  convert "$shot" -fuzz 10% -fill black +opaque "$1" -fill white -opaque "$1" -format '%[fx:round(mean*w*h)]' info:
}
# The chart's red break-even line: a column of pure red a fifth of the chart tall.
chart_shown() { shoot && [ "$(count '#FF0000')" -ge 48 ]; }
wait_for 50 chart_shown || fail "no chart in the compositor's screenshot"
# Three seconds after the start the banner rotation shows the magenta banner
# over the banner's client area (79 x 550).
banner_shown() { shoot && [ "$(count '#FF00FF')" -ge 40000 ]; }
wait_for 80 banner_shown || fail "the banner did not appear on Wayland"

# The fields hold the stored values now; with the file gone, only the close can bring it back.
rm "$XDG_CONFIG_HOME/quorvex.INI"
kill -TERM "$app_pid"
code="running"
ended() { ! kill -0 "$app_pid" 2>/dev/null || [ "$(ps -o stat= -p "$app_pid" | cut -c1)" = "Z" ]; }
wait_for 100 ended && { if wait "$app_pid"; then code=0; else code=$?; fi; }
app_pid=""
[ "$code" = "0" ] || fail "exit code at the session's end: $code"
[ -f "$XDG_CONFIG_HOME/quorvex.INI" ] || fail "the profile was not written"
for pair in preis=10 kosten=7 fixkosten=100 preisaenderung=5; do
  grep -a "^${pair%%=*}=" "$XDG_CONFIG_HOME/quorvex.INI" | tr -d '\r' | grep -qx "$pair" || fail "profile lacks $pair"
done
echo "PASS"
