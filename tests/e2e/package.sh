#!/usr/bin/env bash
# The Debian package, as a person gets it: cpack builds quorvex_<version>_<arch>.deb
# from the install rules; its fields, files and dependencies are checked, lintian
# finds no error, and the package unpacked (never installed) into a folder with
# spaces in its name starts through its /usr/bin link and a chain of further
# links, finds its data files (the start picture shows) and draws the chart.
# Its desktop entry and AppStream entry are valid and named after the
# application id, and the window's X11 class is the entry's StartupWMClass.
# A calculation file opens by xdg-open, as by a double-click in a file
# manager: the desktop finds the program through the package's MIME type and
# desktop entry (the unpacked tree's databases made as the package's triggers
# make them, and put first in the desktop's data folders).
set -euo pipefail
exe="$1"
build="$(cd "$(dirname "$exe")" && pwd)"
work="$(mktemp -d)"
# shellcheck source=../support/e2e-lib.sh
source "$(dirname "$0")/../support/e2e-lib.sh"
trap 'stop_app; stop_xvfb; remove_work' EXIT
need_tools cpack dpkg-deb dpkg-shlibdeps lintian Xvfb xdotool xprop import convert compare

# The version is the version record's file version, and the id the reversed
# homepage domain, both written here by hand.
version="1.0.0.1"
app_id="example.wendrabek.quorvex"
arch="$(dpkg --print-architecture)"
(cd "$build" && cpack -G DEB -B "$work/pack" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$work/pack/quorvex_${version}_${arch}.deb"
[ -f "$deb" ] || fail "no $deb (made: $(ls "$work/pack"))"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "quorvex" ] || fail "package name $(field Package)"
[ "$(field Version)" = "$version" ] || fail "version $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "architecture $(field Architecture)"
# Computed from the linked libraries: the Qt, JPEG and C++ runtime packages, with versions.
depends="$(field Depends)"
for lib in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6 libjpeg62-turbo; do
  tr ',' '\n' <<<"$depends" | sed -E 's/^ +//; s/ .*//' | grep -qxF "$lib" || fail "Depends lacks $lib: $depends"
done
grep -q '(>= ' <<<"$depends" || fail "Depends without versions, not from dpkg-shlibdeps: $depends"
[ "$(field Description | head -n1)" = "Break-Even-Rechner für den Verkaufspreis" ] ||
  fail "description: $(field Description | head -n1)"

dpkg-deb -c "$deb" > "$work/contents"
for path in ./usr/lib/quorvex/quorvex ./usr/lib/quorvex/berechnung1.dat ./usr/lib/quorvex/berechnung13.dat \
            ./usr/lib/quorvex/banner1.txt "./usr/share/applications/$app_id.desktop" \
            ./usr/share/icons/hicolor/scalable/apps/quorvex.svg ./usr/share/icons/hicolor/32x32/apps/quorvex.png \
            ./usr/share/doc/quorvex/copyright "./usr/share/metainfo/$app_id.metainfo.xml" \
            "./usr/share/mime/packages/$app_id.xml"; do
  grep -q " $path\$" "$work/contents" || grep -q " $path -> " "$work/contents" || fail "package lacks $path"
done
grep -q ' ./usr/bin/quorvex -> ../lib/quorvex/quorvex$' "$work/contents" || fail "no relative link in /usr/bin"

lintian --fail-on error --tag-display-limit 0 "$deb" > "$work/lintian.log" 2>&1 || {
  cat "$work/lintian.log"; fail "lintian reports errors"; }
grep '^E:' "$work/lintian.log" && fail "lintian reports errors"

# Unpacked into a path with spaces; started through two more links.
root="$work/Meine Programme/Quorvex Paket"
mkdir -p "$root"
dpkg-deb -x "$deb" "$root"
ln -s "$root/usr/bin/quorvex" "$work/zwischen"
ln -s "$work/zwischen" "$work/quorvex starten"

[ "$(identify -format '%wx%h' "$root/usr/share/icons/hicolor/32x32/apps/quorvex.png")" = "32x32" ] ||
  fail "the PNG icon is not 32 x 32"
desktop="$root/usr/share/applications/$app_id.desktop"
grep -qx 'Name\[de\]=Quorvex' "$desktop" || fail "no German desktop entry"
bash "$(dirname "$0")/../checks/desktop_files.sh" "$root/usr/share/metainfo/$app_id.metainfo.xml" "$desktop" quorvex \
  "$root/usr/share/mime/packages/$app_id.xml" "application/x-quorvex-calculation:*.quorvex" ||
  fail "the package's desktop entry or AppStream entry is invalid"
# Package managers and software centres name the same homepage.
metainfo_homepage="$(sed -n 's|.*<url type="homepage">\(.*\)</url>.*|\1|p' "$root/usr/share/metainfo/$app_id.metainfo.xml")"
[ "$(field Homepage)" = "$metainfo_homepage" ] || fail "Homepage $(field Homepage), AppStream: $metainfo_homepage"

start_xvfb
mkdir -p "$work/config"
export XDG_CONFIG_HOME="$work/config"
printf '[MAIN]\nkosten=7\npreis=10\nfixkosten=100\npreisaenderung=5\n' > "$XDG_CONFIG_HOME/quorvex.INI"
export QT_QPA_PLATFORM=xcb
"$work/quorvex starten" >"$work/app.log" 2>&1 &
app_pid=$!

wait_for 100 find_window || fail "no window"
xdotool search --onlyvisible --name '^Fehler$' >/dev/null 2>&1 && fail "the program did not find its data files"

# Started through links of other names, the window's class is still the one
# the desktop entry names, so docks group it under the launcher.
wm_class="$(xprop -id "$window" WM_CLASS | sed -nE 's/^WM_CLASS\(STRING\) = "[^"]*", "([^"]*)"$/\1/p')"
startup_class="$(sed -n 's/^StartupWMClass=//p' "$desktop")"
[ -n "$wm_class" ] && [ "$wm_class" = "$startup_class" ] ||
  fail "X11 class '$wm_class' ($(xprop -id "$window" WM_CLASS)), StartupWMClass '$startup_class'"
echo "X11 class: $wm_class"

# The package's pictures fill the banner's client area (79 x 550 at 12,57,
# inside the 2-pixel sunken edge): the start picture, or from three seconds
# on one of the shipped banners. Compared at a quarter of the size, where the
# blit's choice of source pixels no longer matters: the picture shown differs
# by about 0.02 (RMSE), an empty area by 0.08 and more.
pictures=("$root/usr/lib/quorvex/berechnung13.dat" "$root"/usr/lib/quorvex/banner-*.jpg)
for i in "${!pictures[@]}"; do convert "${pictures[$i]}" -resize '20x138!' "$work/expected-$i.png"; done
shows_package_picture() {
  import -window "$window" "$work/shot.png" 2>/dev/null || return 1
  convert "$work/shot.png" -crop 79x550+12+57 +repage -resize '20x138!' "$work/banner.png"
  local i rmse
  for i in "${!pictures[@]}"; do
    rmse="$(compare -metric RMSE "$work/banner.png" "$work/expected-$i.png" null: 2>&1 | sed -E 's/.*\((.*)\).*/\1/')"
    awk -v e="$rmse" 'BEGIN { exit !(e < 0.045) }' && return 0
  done
  return 1
}
wait_for 50 shows_package_picture || fail "the banner area shows none of the package's pictures"

# The chart (410 x 244 at 120,232) has its red break-even line: at least a
# column of pure red pixels as tall as a fifth of the area.
red="$(convert "$work/shot.png" -crop 410x244+120+232 +repage -fx 'r>0.9 && g<0.1 && b<0.1' -format '%[fx:round(mean*w*h)]' info:)"
[ "$red" -ge 48 ] || fail "no break-even line in the chart ($red red pixels)"

xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
wait_for 50 has_focus || fail "the window never got the keyboard focus"
xdotool key Escape
wait_exit
[ "$code" = "0" ] || fail "exit code $code"
grep -q '^preis=10' "$XDG_CONFIG_HOME/quorvex.INI" || fail "profile not written"

need_tools xdg-open xdg-mime gio update-mime-database update-desktop-database
# xdg-utils split the data folders at blanks: the tree is reached by a link without any.
ln -s "$root" "$work/paket"
export XDG_DATA_HOME="$work/data" XDG_DATA_DIRS="$work/paket/usr/share:/usr/share" XDG_CURRENT_DESKTOP=GNOME
export PATH="$work/paket/usr/bin:$PATH"
mkdir -p "$XDG_DATA_HOME"
update-mime-database "$root/usr/share/mime" >/dev/null 2>&1 || fail "update-mime-database failed"
update-desktop-database "$root/usr/share/applications" || fail "update-desktop-database failed"
offer="$work/Ein Angebot.quorvex"
printf '[Quorvex]\nformat=quorvex-berechnung\nversion=1\n[Berechnung]\nname=\nnotiz=\npreis=15\nkosten=6\n' >"$offer"
printf 'fixkosten=900\npreisaenderung=\nplanmenge=\nzielgewinn=\n' >>"$offer"
[ "$(xdg-mime query filetype "$offer")" = "application/x-quorvex-calculation" ] ||
  fail "the desktop takes the file for $(xdg-mime query filetype "$offer")"
[ "$(xdg-mime query default application/x-quorvex-calculation)" = "$app_id.desktop" ] ||
  fail "the desktop opens the type with '$(xdg-mime query default application/x-quorvex-calculation)'"
xdg-open "$offer" >"$work/xdg-open.log" 2>&1 || fail "xdg-open failed: $(cat "$work/xdg-open.log")"
wait_for 100 find_window || fail "xdg-open started no window: $(cat "$work/xdg-open.log")"
app_pid="$(xdotool getwindowpid "$window")"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
wait_for 50 has_focus || fail "the window opened by xdg-open never got the keyboard focus"
xdotool key Escape
gone() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for 100 gone || fail "the program opened by xdg-open did not end"
app_pid=""
grep -q '^preis=15' "$XDG_CONFIG_HOME/quorvex.INI" && grep -q '^fixkosten=900' "$XDG_CONFIG_HOME/quorvex.INI" ||
  fail "the file opened by xdg-open did not reach the fields: $(cat "$XDG_CONFIG_HOME/quorvex.INI")"
echo "PASS"
