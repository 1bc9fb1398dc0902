#!/usr/bin/env bash
# On Wayland with a pointer and a keyboard, as a person would use it: Weston
# runs as a window of a private X display (its X11 backend), so xdotool's
# pointer and keys reach the compositor's seat and from there the program, a
# native Wayland client. Resting on the banner shows its tooltip; a right
# click on the dialog opens the program's own system menu, whose last entry
# opens the About box; a price button shows its message box; a click on the
# homepage link calls the desktop's URL opener; dragging the link onto a
# receiving window delivers the address. Windows are found on the
# compositor's screenshots, since on Wayland the compositor places them.
set -euo pipefail
exe="$1"
receiver="$2"
work="$(mktemp -d)"
# shellcheck source=../support/e2e-lib.sh
source "$(dirname "$0")/../support/e2e-lib.sh"
receiver_pid=""
trap 'stop_app; stop_process "$receiver_pid"; stop_process "$weston_pid"; stop_xvfb; remove_work' EXIT
need_tools Xvfb weston xdotool import convert
on_failure() {
  echo "--- compositor"; grep -v '\[proto\]' "$work/weston.log" 2>/dev/null | tail -n 20 || true
  echo "--- receiver output"; cat "$work/receiver.log" 2>/dev/null || true
}

export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
mkdir -p "$work/bin" "$work/config"
export XDG_CONFIG_HOME="$work/config"
cp "$exe" "$work/bin/quorvex"
echo "Quorvex" > "$work/bin/berechnung1.dat"
cp "$(dirname "$exe")/berechnung13.dat" "$work/bin/" 2>/dev/null || true
# One magenta banner: it marks where the compositor put the dialog.
convert -size 158x1100 xc:'#FF00FF' "$work/bin/farbe.jpg"
printf 'E2E;farbe.jpg;https://banner.example/;60000;01.01.2026;Banner-Tipp;1\r\n' > "$work/bin/banner1.txt"
printf '[MAIN]\r\nkosten=7\r\npreis=10\r\nfixkosten=100\r\npreisaenderung=5\r\n' > "$XDG_CONFIG_HOME/quorvex.INI"
install_recording_opener

start_xvfb
start_weston x11-backend.so
compositor=""
find_compositor() {
  compositor="$(xdotool search --class '^Weston Compositor$' 2>/dev/null | head -n1 || true)"
  [ -n "$compositor" ]
}
wait_for 100 find_compositor || fail "no compositor window on the X display"
# The compositor's X window takes the keys; its output is the whole screen.
xdotool windowfocus "$compositor" 2>/dev/null || true
# Weston's X11 backend learns where the pointer is only on an enter into its
# window. Xvfb starts with the pointer in the middle of the screen, already
# inside that window when it maps; whether the enter comes then depends on
# timing. Without it Weston adds the first move's offset to its own (0, 0).
# A move to (0, 0) makes both counts agree either way.
xdotool mousemove 0 0

"$work/bin/quorvex" >"$work/app.log" 2>&1 &
app_pid=$!

# The bounding box of one colour on the screen, as "width height x y".
shoot() { import -window root "$work/screen.png"; }
box_of() {
  convert "$work/screen.png" -fuzz 10% -fill black +opaque "$1" -fill white -opaque "$1" -trim \
    -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+'
}
banner_box=""
banner_shown() { shoot && banner_box="$(box_of '#FF00FF')" && [ "${banner_box%% *}" = "79" ]; }
wait_for 100 banner_shown || fail "the banner did not appear (magenta box: '$banner_box')"
read -r _ _ banner_x banner_y <<<"$banner_box"
# Places in the dialog, from the banner's top left (the dialog template's layout).
at() { xdotool mousemove "$((banner_x + $1))" "$((banner_y + $2))"; }
titles() { grep -c 'rq xdg_toplevel@[0-9]*\.set_title(' "$work/weston.log" || true; }
popups() { grep -c 'rq xdg_surface@[0-9]*\.get_popup(' "$work/weston.log" || true; }
closed_toplevels() { grep -c 'rq xdg_toplevel@[0-9]*\.destroy()' "$work/weston.log" || true; }
# Enter closes the window that came up last (its default button): enter_closes NAME.
enter_closes() {
  local before
  before="$(closed_toplevels)"
  sleep 0.3
  xdotool key Return
  one_closed() { [ "$(closed_toplevels)" -gt "$before" ]; }
  wait_for 50 one_closed || fail "Enter did not close $1"
}

# The tooltip: resting on the banner, a light yellow box appears next to the pointer.
at 40 250
sleep 0.2
at 41 252
tooltip_shown() {
  shoot
  local pixels
  pixels="$(convert "$work/screen.png" -crop "300x120+$((banner_x + 10))+$((banner_y + 240))" +repage \
    -fuzz 3% -fill black +opaque '#FFFFDC' -fill white -opaque '#FFFFDC' -format '%[fx:round(mean*w*h)]' info:)"
  [ "$pixels" -ge 300 ]
}
wait_for 50 tooltip_shown || fail "no tooltip over the banner"
echo "tooltip shown over the banner"

# The system menu: a right click on the dialog's free area; its last entry is the About box.
before_popups="$(popups)"
at 439 -53
sleep 0.2
xdotool click 3
menu_open() { [ "$(popups)" -gt "$before_popups" ]; }
wait_for 50 menu_open || fail "no system menu after a right click"
sleep 0.3
xdotool key Up Return
about_open() { grep -q 'set_title("Info über Quorvex")' "$work/weston.log"; }
wait_for 50 about_open || fail "the system menu's last entry did not open the About box"
enter_closes "the About box"
echo "system menu and About box"

# A price button: its answer comes in a message box, closed with Enter.
before_titles="$(titles)"
at 376 144
sleep 0.2
xdotool click 1
box_open() { [ "$(titles)" -gt "$before_titles" ]; }
wait_for 50 box_open || fail "no message box after the price button"
enter_closes "the message box"
echo "message box"

# A click on the homepage link hands its address to the desktop's opener.
link_x=$((banner_x + 60))
link_y=$((banner_y - 34))
xdotool mousemove "$link_x" "$link_y"
sleep 0.3
xdotool click 1
opened() { [ -s "$work/opened" ]; }
wait_for 50 opened || fail "the desktop's opener was not called"
grep -qx 'https://www.wendrabek.example/' "$work/opened" || fail "the opener got: $(cat "$work/opened")"
echo "link opened"

# The drag onto a receiving window (cyan), which must lie beside the dialog.
"$receiver" >"$work/receiver.log" 2>&1 &
receiver_pid=$!
receiver_box=""
receiver_shown() { shoot && receiver_box="$(box_of '#00FFFF')" && [ "${receiver_box%% *}" = "200" ]; }
wait_for 100 receiver_shown || fail "no receiver window (cyan box: '$receiver_box')"
read -r _ _ target_x target_y <<<"$receiver_box"
# The dialog's outer edges, from the banner: 13 px of client area and a few of frame to its left.
dialog_left=$((banner_x - 20))
dialog_right=$((banner_x + 560))
if [ "$target_x" -lt "$dialog_right" ] && [ "$((target_x + 200))" -gt "$dialog_left" ]; then
  # Overlapping: carried by its title bar to the wider free side.
  echo "the receiver came up over the dialog: moved aside"
  if [ "$dialog_left" -gt "$((1024 - dialog_right))" ]; then new_x=4; else new_x=$((1024 - 210)); fi
  xdotool mousemove "$((target_x + 100))" "$((target_y - 12))"
  sleep 0.2
  xdotool mousedown 1
  for step in $(seq 1 10); do
    xdotool mousemove "$((target_x + 100 + (new_x - target_x) * step / 10))" "$((target_y - 12))"
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.5
  wait_for 50 receiver_shown || fail "the receiver window got lost while moving it"
  read -r _ _ target_x target_y <<<"$receiver_box"
fi
drop_x=$((target_x + 100))
drop_y=$((target_y + 100))
drag_pointer "$link_x" "$link_y" "$drop_x" "$drop_y"
check_link_dropped
echo "PASS"
