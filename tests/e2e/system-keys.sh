#!/usr/bin/env bash
# End to end, under Xvfb without a window manager and then under openbox, as
# the X server delivers the keys: Alt combinations type nothing into a field
# (1, Alt+2, Alt+a, Alt+o, Alt+comma, 3 keeps 13); without a window manager
# Alt+Space opens the program's system menu at the window's top left (openbox
# keeps Alt+Space for its own window menu), whose last entry opens the About box; the menu key in a field opens the chart's German menu, a right
# click into a field the field's German menu; a message box is titled
# "Quorvex" as the window is, Alt+Space opens its system menu (without a
# window manager) and leaves it up after Escape, Alt+F4 closes it and, at
# last, the program. The profile and screenshots tell.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
# shellcheck source=../support/e2e-lib.sh
source "$(dirname "$0")/../support/e2e-lib.sh"
trap 'stop_app; stop_wm; stop_xvfb; remove_work' EXIT
need_tools Xvfb xdotool openbox xprop xwininfo import
on_failure() { [ -f "$profile" ] && { echo "--- profile"; cat "$profile"; }; echo "window manager: $wm"; }

prepare_program "$exe"
start_xvfb
profile="$XDG_CONFIG_HOME/quorvex.INI"
wm="none"

# The popup menu on screen: an override-redirect window of the program that is
# not the dialog. Sets menu_x, menu_y (its top left).
menu_x=0 menu_y=0
popup_up() {
  local id info
  for id in $(xdotool search --onlyvisible --pid "$app_pid" --name '' 2>/dev/null); do
    [ "$id" = "$window" ] && continue
    info="$(xwininfo -id "$id" 2>/dev/null || true)"
    grep -q 'Override Redirect State: yes' <<<"$info" && grep -q 'Map State: IsViewable' <<<"$info" || continue
    # A menu has items: not a tip of a few pixels.
    [ "$(awk '/Height:/ {print $2}' <<<"$info")" -gt 40 ] || continue
    menu_x="$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")"
    menu_y="$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")"
    return 0
  done
  return 1
}
popup_gone() { ! popup_up; }

# A popup of the program with its top left at $1,$2, however small (a box's
# system menu has one item).
popup_at() {
  local id info
  for id in $(xdotool search --onlyvisible --pid "$app_pid" --name '' 2>/dev/null); do
    info="$(xwininfo -id "$id" 2>/dev/null || true)"
    grep -q 'Override Redirect State: yes' <<<"$info" && grep -q 'Map State: IsViewable' <<<"$info" || continue
    [ "$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")" = "$1" ] &&
      [ "$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")" = "$2" ] && return 0
  done
  return 1
}

box_window=""
box_up() {
  box_window="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | grep -vx "$window" | head -n1 || true)"
  [ -n "$box_window" ]
}
box_gone() { ! box_up "$1"; }
box_has_focus() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$box_window" ]; }

round() {
  rm -f "$profile"
  start_app
  find_client
  price_field
  sleep 0.3
  # Alt combinations: nothing typed, nothing stored.
  xdotool type --delay 80 "1"
  xdotool key --delay 80 alt+2 alt+a alt+o alt+comma
  # Openbox takes Alt+Space for its own window menu; without a window manager it is the program's.
  if [ "$wm" = none ]; then
    xdotool key alt+space
    wait_for 30 popup_up || fail "Alt+Space opened no menu ($wm)"
    # At the window's top left (the client area's, where the icon is).
    [ $((menu_x - client_x)) -ge -2 ] && [ $((menu_x - client_x)) -le 2 ] &&
      [ $((menu_y - client_y)) -ge -2 ] && [ $((menu_y - client_y)) -le 2 ] ||
      fail "the system menu opened at $menu_x,$menu_y, the window's top left is $client_x,$client_y ($wm)"
    xdotool key Escape
    wait_for 30 popup_gone || fail "Escape did not close the system menu ($wm)"
    sleep 0.3
  fi
  xdotool type --delay 80 "3"

  # The menu key in the field: the chart's menu (German), closed with Escape.
  xdotool key Menu
  wait_for 30 popup_up || fail "the menu key opened no menu ($wm)"
  xdotool key Escape
  wait_for 30 popup_gone || fail "Escape did not close the chart menu ($wm)"
  # A right click into the field: its own menu, German from the first time on.
  price_field 3
  wait_for 30 popup_up || fail "a right click into the field opened no menu ($wm)"
  xdotool key Escape
  wait_for 30 popup_gone || fail "Escape did not close the field's menu ($wm)"

  # The system menu's last entry: the About box; Enter closes it.
  if [ "$wm" = none ]; then xdotool key alt+space; else click_at 450 20 3; fi
  wait_for 30 popup_up || fail "no system menu ($wm)"
  xdotool key Up Return
  wait_for 50 box_up "Info über Quorvex" || fail "the system menu's last entry opened no About box ($wm)"
  wait_for 50 box_has_focus || fail "the About box did not get the keyboard ($wm)"
  sleep 0.3
  xdotool key Return
  wait_for 50 box_gone "Info über Quorvex" || fail "Enter did not close the About box ($wm)"

  # A message box goes with Alt+F4, then the program does.
  price_decrease
  wait_for 50 box_up quorvex || fail "no message box ($wm)"
  wait_for 50 box_has_focus || fail "the message box did not get the keyboard ($wm)"
  title="$(xprop -id "$box_window" _NET_WM_NAME | sed -n 's/.* = "\(.*\)"$/\1/p')"
  [ "$title" = "Quorvex" ] || fail "the message box is titled '$title' ($wm)"
  sleep 0.3
  if [ "$wm" = none ]; then
    box_x="$(xwininfo -id "$box_window" | awk '/Absolute upper-left X/ {print $4}')"
    box_y="$(xwininfo -id "$box_window" | awk '/Absolute upper-left Y/ {print $4}')"
    xdotool key alt+space
    wait_for 30 popup_at "$box_x" "$box_y" || fail "Alt+Space opened no system menu at the message box's top left ($wm)"
    xdotool key Escape
    box_menu_gone() { ! popup_at "$box_x" "$box_y"; }
    wait_for 30 box_menu_gone || fail "Escape did not close the box's system menu ($wm)"
    box_up quorvex || fail "Alt+Space and Escape closed the message box ($wm)"
    wait_for 50 box_has_focus || fail "the message box lost the keyboard to its system menu ($wm)"
    sleep 0.3
  fi
  xdotool key alt+F4
  wait_for 50 box_gone quorvex || fail "Alt+F4 did not close the message box ($wm)"
  sleep 0.3
  xdotool key alt+F4
  wait_exit
  [ "$code" = "0" ] || fail "exit code after Alt+F4: $code ($wm)"
  [ "$(ini_value preis)" = "13" ] || fail "preis=$(ini_value preis) after 1, Alt+2, Alt+a, Alt+o, Alt+comma, 3 ($wm)"
  echo "$wm: preis=13, the system menu, the chart menu by the menu key, the field's menu, Alt+F4 closed the box and the program"
}

round

wm="openbox"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
wait_for 100 wm_running || fail "openbox did not start"
round
echo "PASS"
