#!/usr/bin/env bash
# End to end, under Xvfb without a window manager and then under openbox: the
# keyboard goes on where it was after a modal box closes. Click into the price
# field, type 10, open the About box from the program's system menu and close
# it with Enter, type 5, Tab, 3, Alt+F4: the profile holds preis=105, kosten=3.
# A price button takes the focus with its click as on Windows, and has it back
# after its message box: 5 goes nowhere, Tab moves on to the next button and 3
# nowhere either, so the fields keep what they had. The planning window closed
# with Escape gives the keyboard back to the price field as a box does, and
# opened again has its plan quantity selected: 10, Ctrl+L, 300, Escape, 9, Tab,
# 7, Tab, 8, Ctrl+L, 4, Escape, Alt+F4 leave preis=109, kosten=7,
# fixkosten=8, planmenge=4.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
# shellcheck source=../support/e2e-lib.sh
source "$(dirname "$0")/../support/e2e-lib.sh"
trap 'stop_app; stop_wm; stop_xvfb; remove_work' EXIT
need_tools Xvfb xdotool openbox xprop xwininfo
on_failure() { [ -f "$profile" ] && { echo "--- profile"; cat "$profile"; }; echo "window manager: $wm"; }

prepare_program "$exe"
start_xvfb
profile="$XDG_CONFIG_HOME/quorvex.INI"
wm="none"

# A box is a visible window named $1 other than the dialog (xdotool matches names ignoring case).
box_window=""
box_up() {
  box_window="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$window" | head -n1 || true)"
  [ -n "$box_window" ]
}
box_gone() { ! box_up "$1"; }

# Enter closes the box named $1 (its default button), once it has the keyboard.
close_with_enter() {
  wait_for 50 box_up "$1" || fail "no box '$1'"
  box_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box_window" ]; }
  wait_for 50 box_has_focus || fail "the box '$1' did not get the keyboard"
  sleep 0.3
  xdotool key Return
  wait_for 50 box_gone "$1" || fail "Enter did not close '$1'"
  sleep 0.3
}

typing() { xdotool type --delay 80 "$1"; }

open_about_box() {
  # A right click on the free area opens the system menu; its last entry is the About box.
  click_at 450 20 3
  sleep 0.5
  xdotool key Up Return
}

# One round: 10 into the price field, open a box with $1 and close the box
# titled $2 with Enter, then 5, Tab, 3, Alt+F4; the profile must hold preis $3
# and kosten $4.
focus_round() {
  local open_box="$1" caption="$2" preis="$3" kosten="$4"
  rm -f "$profile"
  start_app
  find_client
  price_field 1
  typing "10"
  "$open_box"
  close_with_enter "$caption"
  typing "5"
  xdotool key Tab
  typing "3"
  xdotool key alt+F4
  wait_exit
  [ "$code" = "0" ] || fail "exit code after Alt+F4: $code"
  [ "$(ini_value preis)" = "$preis" ] && [ "$(ini_value kosten)" = "$kosten" ] ||
    fail "after $caption ($wm): preis=$(ini_value preis) kosten=$(ini_value kosten), expected '$preis' and '$kosten'"
  echo "$caption ($wm): preis=$preis kosten=$kosten"
}

about_round() { focus_round open_about_box "Info über Quorvex" 105 3; }
# The click leaves the focus on the button, as on Windows: 5 and 3 go to the buttons.
price_button_round() { focus_round price_decrease "quorvex" 10 ""; }

# The planning window is up, shown and with the keyboard; or gone.
planning_window=""
planning_has_focus() {
  planning_window="$(xdotool search --onlyvisible --name '^Planung$' 2>/dev/null | head -n1 || true)"
  [ -n "$planning_window" ] && [ "$(xdotool getwindowfocus 2>/dev/null)" = "$planning_window" ]
}
planning_gone() { ! xdotool search --onlyvisible --name '^Planung$' >/dev/null 2>&1; }

# Ctrl+L, $1 into the plan quantity, Escape; the main window has the keyboard again.
plan() {
  xdotool key ctrl+l
  wait_for 50 planning_has_focus || fail "Ctrl+L gave the planning window no keyboard ($wm)"
  typing "$1"
  xdotool key Escape
  wait_for 50 planning_gone || fail "Escape did not close the planning window ($wm)"
  wait_for 50 has_focus || fail "the main window did not get the keyboard back from the planning window ($wm)"
}

planning_round() {
  rm -f "$profile"
  start_app
  find_client
  price_field 1
  typing "10"
  plan 300
  typing "9"
  xdotool key Tab
  typing "7"
  xdotool key Tab
  typing "8"
  plan 4
  xdotool key alt+F4
  wait_exit
  [ "$code" = "0" ] || fail "exit code after Alt+F4: $code"
  local got
  got="preis=$(ini_value preis) kosten=$(ini_value kosten) fixkosten=$(ini_value fixkosten) planmenge=$(ini_value planmenge)"
  [ "$got" = "preis=109 kosten=7 fixkosten=8 planmenge=4" ] || fail "after the planning window ($wm): $got"
  echo "planning window ($wm): $got"
}

about_round
price_button_round
planning_round

wm="openbox"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 100 wm_running || fail "openbox did not start"
about_round
price_button_round
planning_round
echo "PASS"
