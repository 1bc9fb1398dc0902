#!/usr/bin/env bash
# End to end: the real program in a folder of its own with a one-line banner
# list and a solid magenta picture. Within five seconds the banner area shows
# magenta; resting the pointer on it shows a tooltip window; a click hands the banner's address
# to the desktop's opener (a recording xdg-open first on PATH). A second run
# rotates two banners every 10 ms while the price is typed: no key is lost.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
# shellcheck source=../support/e2e-lib.sh
source "$(dirname "$0")/../support/e2e-lib.sh"
trap 'stop_app; stop_xvfb; remove_work' EXIT
need_tools Xvfb xdotool import convert

prepare_program "$exe"
convert -size 158x1100 xc:'#FF00FF' "$work/bin/farbe.jpg"
url="https://banner.example/e2e?x=1"
printf 'E2E;farbe.jpg;%s;5000;01.01.2026;Banner-Tipp;1\r\n' "$url" > "$work/bin/banner1.txt"

install_recording_opener
start_xvfb

# Colour of a pixel of the window, as "r,g,b".
pixel() {
  import -window "$window" "$work/shot.png" 2>/dev/null || return 1
  convert "$work/shot.png" -format "%[fx:round(255*p{$1,$2}.r)],%[fx:round(255*p{$1,$2}.g)],%[fx:round(255*p{$1,$2}.b)]" info:
}

is_magenta() {
  local c r g b
  c="$(pixel 51 330)" || return 1
  IFS=, read -r r g b <<<"$c"
  [ "$r" -ge 235 ] && [ "$g" -le 20 ] && [ "$b" -ge 235 ]
}

# The banner area (83 x 554 pixels at 10,55 of the client area) turns magenta.
start_app
is_magenta && fail "magenta before the first banner was due"
wait_for 50 is_magenta || fail "the banner did not appear within 5 seconds (pixel $(pixel 51 330))"

# Rest the pointer on the banner: the tooltip is a second visible window.
xdotool mousemove --window "$window" 40 300
sleep 0.1
xdotool mousemove --window "$window" 42 302
tip_shown() { [ "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l)" -ge 2 ]; }
wait_for 30 tip_shown || fail "no tooltip window over the banner"

# A click opens the banner's address through the desktop's opener.
xdotool click 1
opened() { [ -s "$work/opened" ] && grep -qxF "$url" "$work/opened"; }
wait_for 50 opened || fail "the opener was not called with $url ($(cat "$work/opened" 2>/dev/null))"

xdotool key Escape
wait_exit
[ "$code" = "0" ] || fail "exit code $code"

# Two banners with a display time of 0 change every 10 ms; typing keeps up.
printf 'A;farbe.jpg;%s;0;01.01.2026;A;1\nB;farbe.jpg;%s;0;01.01.2026;B;2\n' "$url" "$url" > "$work/bin/banner1.txt"
start_app
wait_for 50 is_magenta || fail "the rotating banners did not appear"
xdotool mousemove --window "$window" 295 122 click 1
sleep 0.3
xdotool type --delay 30 "1234567890"
xdotool key Escape
wait_exit
[ "$code" = "0" ] || fail "exit code $code after typing"
typed="$(grep -a '^preis=' "$XDG_CONFIG_HOME/quorvex.INI" | cut -d= -f2- | tr -d '\r')"
[ "$typed" = "1234567890" ] || fail "typed 1234567890 under the 10 ms rotation, the field kept '$typed'"
echo "PASS"
