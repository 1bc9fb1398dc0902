#!/usr/bin/env bash
# Calculation files reach the real program as a person hands them over: named
# on the command line (a good one fills the fields, also one named in Latin-1
# or after "--", a foreign one or an unknown option gives the German box
# "Fehler" and changes nothing), dragged from another program
# onto the window, and onto the planning window to be compared. What the
# fields hold is read from the profile the program writes when Escape closes
# it; what the comparison shows, from the green of its best values.
set -euo pipefail
exe="$1"
drag_source="$3"
work="$(mktemp -d)"
# shellcheck source=../support/e2e-lib.sh
source "$(dirname "$0")/../support/e2e-lib.sh"
source_pid=""
trap 'stop_app; stop_process "$source_pid"; stop_xvfb; remove_work' EXIT
need_tools Xvfb xdotool import convert
on_failure() {
  [ -f "$profile" ] && { echo "--- profile"; cat "$profile"; }
  echo "--- drag source"; cat "$work/source.log" 2>/dev/null || true
}

prepare_program "$exe"
start_xvfb
profile="$XDG_CONFIG_HOME/quorvex.INI"
calculation() {  # calculation FILE PRICE COST FIXED CHANGE
  printf '[Quorvex]\nformat=quorvex-berechnung\nversion=1\n[Berechnung]\nname=Test\nnotiz=\npreis=%s\nkosten=%s\n' \
    "$2" "$3" >"$1"
  printf 'fixkosten=%s\npreisaenderung=%s\nplanmenge=\nzielgewinn=\n' "$4" "$5" >>"$1"
}
close_and_check() {  # close_and_check PRICE COST FIXED CHANGE WHAT
  xdotool key Escape
  wait_exit
  [ "$code" = "0" ] || fail "exit code $code after $5"
  [ "$(ini_value preis)|$(ini_value kosten)|$(ini_value fixkosten)|$(ini_value preisaenderung)" = "$1|$2|$3|$4" ] ||
    fail "after $5 the fields held $(ini_value preis)|$(ini_value kosten)|$(ini_value fixkosten)|$(ini_value preisaenderung)"
}
start_with() {
  "$work/bin/quorvex" "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
  wait_for 100 find_window || fail "no window"
}
error_box() { xdotool search --onlyvisible --name '^Fehler$' >/dev/null 2>&1; }

# On the command line, a name with blanks and umlauts, relative to the folder.
offer="$work/Angebot Müller.quorvex"
calculation "$offer" "12,50" "7" "1.000" "5"
cd "$work"
start_with "Angebot Müller.quorvex"
cd - >/dev/null
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
wait_for 100 has_focus || fail "the window never got the keyboard focus"
error_box && fail "a box for a good file"
close_and_check "12,50" "7" "1.000" "5" "opening from the command line"

# A banner list is no calculation: one box, the fields stay as the profile had them.
printf 'banner-1.jpg;https://example.org/;5000;Werbung;a;b;c\n' >"$work/banner1.txt"
start_with "$work/banner1.txt"
wait_for 100 error_box || fail "no German box for a foreign file"
box="$(xdotool search --onlyvisible --name '^Fehler$' | head -n1)"
xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
xdotool key Return
wait_for 100 has_focus || { xdotool windowfocus "$window"; wait_for 50 has_focus || fail "no focus after the box"; }
close_and_check "12,50" "7" "1.000" "5" "a foreign file"

# After "--" a name that looks like an option (even one of Qt's) is a file.
calculation "$work/-reverse" "14" "6" "800" "2"
cd "$work"
start_with -- -reverse
cd - >/dev/null
error_box && fail "a box for a file named after two dashes"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
wait_for 100 has_focus || fail "no focus after the start with two dashes"
close_and_check "14" "6" "800" "2" "opening a file named after two dashes"

# A name in Latin-1 is opened by its bytes; an option Quorvex does not know gets the box.
latin1="$work/latin1-M"$'\xfc'"ller.quorvex"
calculation "$latin1" "16" "6" "900" "1"
start_with -x "$latin1"
wait_for 100 error_box || fail "no box naming the unknown option"
box="$(xdotool search --onlyvisible --name '^Fehler$' | head -n1)"
xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
xdotool key Return
wait_for 100 has_focus || { xdotool windowfocus "$window"; wait_for 50 has_focus || fail "no focus after the box"; }
close_and_check "16" "6" "900" "1" "opening a file named in Latin-1"

# A drag from another program onto the chart.
find_source() { source_window="$(xdotool search --onlyvisible --name '^Quorvex drag source$' 2>/dev/null | head -n1)"; [ -n "$source_window" ]; }
ended() { grep -q '^drag ended' "$work/source.log"; }
second="$work/Fall 2.quorvex"
calculation "$second" "20" "8" "600" "-3"
start_with
"$drag_source" "$second" >"$work/source.log" 2>&1 &
source_pid=$!
wait_for 100 find_source || fail "no drag source"
xdotool windowmove "$source_window" 700 20
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$source_window" | sed 's/^/S_/')"
eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/W_/')"
drag_pointer "$((S_X + 100))" "$((S_Y + 100))" "$((W_X + 320))" "$((W_Y + 350))"
wait_for 100 ended || fail "the drag never ended"
grep -q '^drag ended: copy' "$work/source.log" || fail "the window did not take the file: $(cat "$work/source.log")"
error_box && fail "a box for a dropped good file"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
wait_for 100 has_focus || fail "no focus after the drop"
close_and_check "20" "8" "600" "-3" "the drop"
stop_process "$source_pid"

# Drags onto the planning window compare: a damaged file gives the box and
# changes nothing, a calculation adds a column whose best values are green.
green_pixels() {
  import -window "$planning" "$work/planning.png" 2>/dev/null || return 1
  convert "$work/planning.png" -fill black +opaque 'rgb(200,235,200)' -fill white -opaque 'rgb(200,235,200)' \
    -format '%[fx:round(mean*w*h)]' info:
}
drag_to_planning() {  # drag_to_planning FILE
  "$drag_source" "$1" >"$work/source.log" 2>&1 &
  source_pid=$!
  wait_for 100 find_source || fail "no drag source for $1"
  # Beside the planning window, which covers most of the screen.
  xdotool windowmove "$source_window" 824 568
  sleep 0.5
  drag_pointer 924 668 100 500
  wait_for 100 ended || fail "the drag of $1 never ended"
}
third="$work/Fall 3.quorvex"
calculation "$third" "30" "8" "600" "0"
printf 'kein Inhalt\n' >"$work/kaputt.quorvex"
start_with
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
wait_for 100 has_focus || fail "no focus for the planning window's key"
xdotool key ctrl+l
find_planning() { planning="$(xdotool search --onlyvisible --name '^Planung$' 2>/dev/null | head -n1)"; [ -n "$planning" ]; }
wait_for 100 find_planning || fail "Ctrl+L opened no planning window"
xdotool windowmove "$planning" 0 0
sleep 0.5
[ "$(green_pixels)" = "0" ] || fail "a best value marked with nothing to compare"
drag_to_planning "$work/kaputt.quorvex"
wait_for 100 error_box || fail "no German box for a damaged file dropped on the planning window"
box="$(xdotool search --onlyvisible --name '^Fehler$' | head -n1)"
xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
xdotool key Return
stop_process "$source_pid"
[ "$(green_pixels)" = "0" ] || fail "the damaged file changed the comparison"
drag_to_planning "$third"
grep -q '^drag ended: copy' "$work/source.log" || fail "the planning window did not take the file: $(cat "$work/source.log")"
error_box && fail "a box for a good file dropped on the planning window"
marked() { [ "$(green_pixels)" -gt 100 ]; }
wait_for 50 marked || fail "the comparison shows no best value after the drop"
stop_process "$source_pid"
echo "PASS"
