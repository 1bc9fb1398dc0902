#!/usr/bin/env bash
# End to end, as a person would: a click on the homepage link of the real
# program under Xvfb hands the homepage address to the desktop's URL opener
# (a recording xdg-open first on PATH) and the link then shows the visited
# colour; dragging the link onto a small receiving window delivers the
# address as text/uri-list.
set -euo pipefail
exe="$1"
receiver="$2"
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (scripts/install-deps installs it)"; exit 1; }
done

work="$(mktemp -d)"
# shellcheck source=../../scripts/xvfb-lib.sh
source "$(dirname "$0")/../../scripts/xvfb-lib.sh"
app_pid=""
receiver_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$receiver_pid" ] && kill "$receiver_pid" 2>/dev/null || true
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- program output"; cat "$work/app.log" 2>/dev/null || true
  echo "--- receiver output"; cat "$work/receiver.log" 2>/dev/null || true
  if [ -n "${DISPLAY:-}" ]; then
    import -window root "${TMPDIR:-/tmp}/quorvex-e2e-links-failure.png" 2>/dev/null &&
      echo "screen: ${TMPDIR:-/tmp}/quorvex-e2e-links-failure.png"
  fi
  exit 1
}

mkdir -p "$work/bin" "$work/config" "$work/path"
cp "$exe" "$work/bin/quorvex"
cp "$(dirname "$exe")"/berechnung*.dat "$work/bin/" 2>/dev/null || true
[ -f "$work/bin/berechnung1.dat" ] || echo "Quorvex" > "$work/bin/berechnung1.dat"

# The desktop's URL opener, recording instead of starting a browser.
cat > "$work/path/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$@" >> "$work/opened.txt"
SCRIPT
chmod +x "$work/path/xdg-open"
export PATH="$work/path:$PATH"
# A plain X session: no desktop environment or portal stands between Qt and xdg-open.
unset XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID BROWSER || true

start_xvfb
export XDG_CONFIG_HOME="$work/config"
export QT_QPA_PLATFORM=xcb

"$work/bin/quorvex" >"$work/app.log" 2>&1 &
app_pid=$!
window=""
for _ in $(seq 100); do
  window="$(xdotool search --onlyvisible --name '^Quorvex$' 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window"
sleep 1.5
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.3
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
  [ -s "$work/opened.txt" ] && break
  sleep 0.1
done
[ -s "$work/opened.txt" ] || fail "the desktop's opener was not called"
grep -qx 'https://www.wendrabek.example/' "$work/opened.txt" ||
  fail "the opener got: $(cat "$work/opened.txt")"
[ "$(wc -l < "$work/opened.txt")" -eq 1 ] || fail "opened more than once: $(cat "$work/opened.txt")"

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

start_x=$((X + link_x))
start_y=$((Y + link_y))
xdotool mousemove "$start_x" "$start_y"
sleep 0.3
xdotool mousedown 1
sleep 0.2
# Past the drag distance in small steps, then across to the receiver.
for step in $(seq 1 10); do
  xdotool mousemove "$((start_x + step * 3))" "$((start_y + step))"
  sleep 0.05
done
for step in $(seq 1 20); do
  xdotool mousemove "$((start_x + 30 + (drop_x - start_x - 30) * step / 20))" "$((start_y + 10 + (drop_y - start_y - 10) * step / 20))"
  sleep 0.05
done
sleep 0.5
xdotool mousemove "$((drop_x + 1))" "$((drop_y + 1))"
sleep 0.3
xdotool mouseup 1
for _ in $(seq 50); do
  grep -q '^uri-list' "$work/receiver.log" 2>/dev/null && break
  sleep 0.1
done
grep -q '^uri-list https://www.wendrabek.example/%0D%0A$' "$work/receiver.log" ||
  fail "the receiver did not get the address as text/uri-list"
grep -q '^format application/x-qt-windows-mime;value="UniformResourceLocator"$' "$work/receiver.log" ||
  fail "the receiver did not get the UniformResourceLocator format"
[ "$(wc -l < "$work/opened.txt")" -eq 1 ] || fail "the drag opened the link: $(cat "$work/opened.txt")"
echo "dragged: $(grep '^uri-list' "$work/receiver.log")"
echo "PASS"
