#!/usr/bin/env bash
# End to end, as a person would: a click on the homepage link of the real
# program under Xvfb hands the homepage address to the desktop's URL opener
# (a recording xdg-open first on PATH) and the link then shows the visited
# colour; dragging the link onto a small receiving window delivers the
# address as text/uri-list.
set -euo pipefail
exe="$1"
receiver="$2"
work="$(mktemp -d)"
# shellcheck source=../support/e2e-lib.sh
source "$(dirname "$0")/../support/e2e-lib.sh"
receiver_pid=""
trap 'stop_app; stop_process "$receiver_pid"; stop_xvfb; remove_work' EXIT
need_tools Xvfb xdotool import convert
on_failure() { echo "--- receiver output"; cat "$work/receiver.log" 2>/dev/null || true; }

prepare_program "$exe"
install_recording_opener
start_xvfb
start_app
eval "$(xdotool getwindowgeometry --shell "$window")"  # X Y WIDTH HEIGHT of the client area

# The homepage link sits at 32, 10 dialog units: 48, 16 pixels; its text starts 2 px further in.
link_x=70
link_y=23

# Counts the pixels of one colour in the link's rectangle (150 x 22 px at 48, 16).
count_colour() {
  import -window root -crop "150x22+$((X + 48))+$((Y + 16))" +repage "$work/link.png"
  convert "$work/link.png" txt:- | grep -ci "$1" || true
}

link_colour_before="$(count_colour '#800080')"
[ "$link_colour_before" -eq 0 ] || fail "the link shows the visited colour before any click"

xdotool mousemove --window "$window" "$link_x" "$link_y"
sleep 0.3
xdotool click 1
for _ in $(seq 50); do
  [ -s "$work/opened" ] && break
  sleep 0.1
done
[ -s "$work/opened" ] || fail "the desktop's opener was not called"
grep -qx 'https://www.wendrabek.example/' "$work/opened" ||
  fail "the opener got: $(cat "$work/opened")"
[ "$(wc -l < "$work/opened")" -eq 1 ] || fail "opened more than once: $(cat "$work/opened")"

# Away from the link, which then paints in the visited colour.
xdotool mousemove --window "$window" 300 300
sleep 0.8
visited="$(count_colour '#800080')"
[ "$visited" -gt 20 ] || fail "no visited colour after the click ($visited pixels)"
echo "opened once; visited colour on $visited pixels"

# The drag onto a receiving window.
"$receiver" >"$work/receiver.log" 2>&1 &
receiver_pid=$!
target=""
for _ in $(seq 100); do
  target="$(xdotool search --onlyvisible --name '^Quorvex drop receiver$' 2>/dev/null | head -n1 || true)"
  [ -n "$target" ] && break
  sleep 0.1
done
[ -n "$target" ] || fail "no receiver window"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$target" | sed 's/^/T_/')"
drop_x=$((T_X + 100))
drop_y=$((T_Y + 100))

drag_pointer "$((X + link_x))" "$((Y + link_y))" "$drop_x" "$drop_y"
check_link_dropped
echo "PASS"
