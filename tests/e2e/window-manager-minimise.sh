#!/usr/bin/env bash
# End to end, under Xvfb with metacity and with openbox: the main window is
# announced as an ordinary window (type normal, transient for no window, a
# minimise button in its Motif hints), so the window manager offers to
# minimise it; minimised it is iconic, brought back it takes the keyboard
# again, and Escape ends the program with exit code 0.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
# shellcheck source=../support/e2e-lib.sh
source "$(dirname "$0")/../support/e2e-lib.sh"
trap 'stop_app; stop_wm; stop_xvfb; remove_work' EXIT
need_tools Xvfb xdotool metacity openbox xprop xwininfo
on_failure() {
  [ -n "$window" ] && xprop -id "$window" _NET_WM_WINDOW_TYPE WM_TRANSIENT_FOR _MOTIF_WM_HINTS _NET_WM_ALLOWED_ACTIONS WM_STATE
  echo "window manager: $wm"
  cat "$work/wm.log" 2>/dev/null || true
}

prepare_program "$exe"
start_xvfb
wm=""

# The Motif hints' functions (the second field) and decorations (the third) hold the minimise bit (8, 32 resp. 64).
motif_allows_minimise() {
  local hints
  hints="$(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')"
  [ -n "$hints" ] || return 1
  local flags functions decorations
  IFS=, read -r flags functions decorations _ <<<"$hints"
  # Without the functions flag (1) every function is allowed.
  { [ $((flags & 1)) -eq 0 ] || [ $((functions & 1)) -ne 0 ] || [ $((functions & 8)) -ne 0 ]; } &&
    { [ $((flags & 2)) -eq 0 ] || [ $((decorations & 1)) -ne 0 ] || [ $((decorations & 32)) -ne 0 ]; }
}
minimise_allowed() { xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | grep -q '_NET_WM_ACTION_MINIMIZE'; }
iconic() { xprop -id "$window" WM_STATE | grep -q 'Iconic'; }
normal() { xprop -id "$window" WM_STATE | grep -q 'Normal'; }

round() {
  wm="$1"
  "$wm" >"$work/wm.log" 2>&1 &
  wm_pid=$!
  wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
  wait_for 100 wm_running || fail "$wm did not start"
  start_app

  xprop -id "$window" _NET_WM_WINDOW_TYPE | grep -q '= _NET_WM_WINDOW_TYPE_NORMAL$' ||
    fail "the main window is announced as $(xprop -id "$window" _NET_WM_WINDOW_TYPE) ($wm)"
  ! xprop -id "$window" WM_TRANSIENT_FOR | grep -q 'window id' ||
    fail "the main window is transient for another: $(xprop -id "$window" WM_TRANSIENT_FOR) ($wm)"
  motif_allows_minimise || fail "the Motif hints allow no minimising: $(xprop -id "$window" _MOTIF_WM_HINTS) ($wm)"
  # Metacity says what it offers; openbox offers what the hints allow.
  if [ "$wm" = metacity ]; then
    wait_for 50 minimise_allowed || fail "metacity offers no minimising ($wm)"
  fi

  xdotool windowminimize "$window"
  wait_for 50 iconic || fail "the window did not minimise ($wm)"
  xdotool windowactivate "$window" 2>/dev/null || xdotool windowmap "$window"
  wait_for 50 normal || fail "the window did not come back ($wm)"
  wait_for 50 has_focus || fail "the window came back without the keyboard ($wm)"
  xdotool key Escape
  wait_exit
  [ "$code" = "0" ] || fail "exit code after Escape: $code ($wm)"
  echo "$wm: a normal window, minimised and back, Escape ended it"
  stop_wm
}

round metacity
round openbox
echo "PASS"
