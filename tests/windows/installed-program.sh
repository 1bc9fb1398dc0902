#!/usr/bin/env bash
# The Windows program as a user gets it, under Wine and Xvfb: the installer
# installs silently into a fresh Wine prefix (for the user, with the file type
# and the Start menu entry); the installed program takes typed inputs and draws
# the chart (a screenshot with its frame and the red break-even line); it saves
# a calculation and the PDF report through its own keys and file dialog, which
# are read back here (pdftotext); it opens the calculation named on the command
# line; the uninstaller removes the program and leaves the profile and the
# calculation alone.
# Usage: installed-program.sh SETUP.EXE WINEPREFIX
set -euo pipefail
setup="$(realpath "$1")"
export WINEPREFIX="$2"
work="$(mktemp -d)"
# shellcheck source=../support/e2e-lib.sh
source "$(dirname "$0")/../support/e2e-lib.sh"
trap 'stop_app; wineserver -k 2>/dev/null || true; stop_xvfb; remove_work' EXIT
need_tools Xvfb xdotool import convert wine wineserver pdftotext
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
on_failure() {
  [ -n "${profile:-}" ] && [ -f "$profile" ] && { echo "--- profile"; cat "$profile"; }
  [ -f "$work/shot.png" ] && cp "$work/shot.png" "${TMPDIR:-/tmp}/quorvex-wine-chart.png" &&
    echo "chart screenshot: ${TMPDIR:-/tmp}/quorvex-wine-chart.png"
}

# A fresh prefix, and a home of the run's own: Wine links the user's
# Documents into the home, which must never be the real one.
wineserver -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
export HOME="$work/home"
mkdir -p "$HOME"
start_xvfb
wineboot -i >/dev/null 2>&1 || fail "wineboot could not make the prefix"
wineserver -w

wine "$setup" /S >/dev/null 2>&1 || fail "the silent installation failed"
wineserver -w
user_dir="$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs/Quorvex 2>/dev/null | head -n1)"
[ -n "$user_dir" ] && [ -f "$user_dir/quorvex.exe" ] || fail "no quorvex.exe in the user's programs folder"
home="${user_dir%/AppData/Local/Programs/Quorvex}"
for file in Deinstallieren.exe Qt6Core.dll platforms/qwindows.dll styles/qwindowsvistastyle.dll \
            modules/quorvex-pages.dll translations/qtbase_de.qm berechnung1.dat banner1.txt; do
  [ -f "$user_dir/$file" ] || fail "the installation lacks $file"
done
command_of() { wine reg query 'HKCU\Software\Classes\Quorvex.Berechnung\shell\open\command' /ve 2>/dev/null | tr -d '\r'; }
command_of | grep -q 'quorvex.exe" "%1"' || fail "the file type .quorvex opens nothing: $(command_of)"
wine reg query 'HKCU\Software\Classes\.quorvex' /ve 2>/dev/null | grep -q 'Quorvex.Berechnung' ||
  fail ".quorvex is not registered"
ls "$home"/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs/Quorvex.lnk >/dev/null 2>&1 ||
  fail "no Start menu entry"

profile="$home/AppData/Roaming/Quorvex/quorvex.INI"
ini_value() { grep -a "^$1=" "$profile" | head -n1 | cut -d= -f2- | tr -d '\r'; }
start_wine_app() {
  wine "$user_dir/quorvex.exe" "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
  wait_for 300 find_window || fail "no window"
  xdotool windowactivate "$window" 2>/dev/null || true
  xdotool windowfocus "$window" 2>/dev/null || true
}
close_wine_app() {
  xdotool key Escape
  wait_exit
  [ "$code" = "0" ] || fail "exit code $code after $1"
  wineserver -w
}

# Typed inputs: the price field has the focus at the start.
start_wine_app
sleep 1
xdotool type --delay 50 "10"
xdotool key Tab
xdotool type --delay 50 "7"
xdotool key Tab
xdotool type --delay 50 "100"
sleep 2
import -window root "$work/shot.png"
# In the chart area, (120, 232) to (530, 476) of the client area: the red
# break-even line a fifth of the chart tall, and the black frame of the plot.
eval "$(xdotool getwindowgeometry --shell "$window" | sed 's/^/W_/')"
count() {
  convert "$work/shot.png" -crop "$3x$4+$((W_X + $1))+$((W_Y + $2))" +repage -fuzz 10% -fill black +opaque "$5" \
    -fill white -opaque "$5" -format '%[fx:round(mean*w*h)]' info:
}
red="$(count 120 232 410 244 '#FF0000')"
[ "$red" -ge 48 ] || fail "no red break-even line in the chart ($red red pixels)"
black="$(count 120 232 410 244 '#000000')"
[ "$black" -ge 300 ] || fail "no frame around the chart ($black black pixels)"

# The calculation and the report, saved through the program's keys and its file dialog.
documents="$home/Documents"
mkdir -p "$documents"
dialog_up() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
dialog_gone() { ! dialog_up "$1"; }
program_gone() { [ ! -e "$user_dir/quorvex.exe" ]; }
save_through_dialog() {  # save_through_dialog KEYS TITLE PATH
  xdotool key "$1"
  wait_for 100 dialog_up "$2" || fail "$1 opened no dialog named $2"
  sleep 1
  xdotool key ctrl+a
  xdotool type --delay 20 "$3"
  xdotool key Return
  wait_for 100 dialog_gone "$2" || fail "the dialog $2 stayed open"
}
# (xdotool cannot type umlauts into Wine: they come with the command line below.)
save_through_dialog ctrl+shift+s '^Berechnung speichern unter$' "C:/users/$(basename "$home")/Documents/Angebot 1.quorvex"
saved="$documents/Angebot 1.quorvex"
wait_for 50 test -f "$saved" || fail "the calculation was not saved"
grep -aq '^preis=10' "$saved" && grep -aq '^kosten=7' "$saved" && grep -aq '^fixkosten=100' "$saved" ||
  fail "the saved calculation lacks the typed inputs: $(cat "$saved")"
save_through_dialog ctrl+s '^Auswertung speichern unter$' "C:/users/$(basename "$home")/Documents/Bericht.pdf"
report="$documents/Bericht.pdf"
wait_for 50 test -s "$report" || fail "the report was not saved"
text="$(pdftotext -layout "$report" - 2>/dev/null | tr -s ' \n' '  ')" || fail "the report is no PDF"
# 100 / (10 - 7) pieces, as the legend shows it.
[[ "$text" == *"Break-Even-Analyse"* && "$text" == *"Break-Even-Menge: 33,33"* &&
   "$text" == *"Alle Angaben ohne Gewährleistung."* ]] || fail "the report reads: $text"
close_wine_app "typing and saving"
[ "$(ini_value preis)|$(ini_value kosten)|$(ini_value fixkosten)" = "10|7|100" ] ||
  fail "the profile in the application data lacks the inputs"

# Opening from the command line, as a double click in Explorer does, a file
# whose name has an umlaut and a space.
printf '[Quorvex]\nformat=quorvex-berechnung\nversion=1\n[Berechnung]\nname=Zweiter Fall\nnotiz=\npreis=20\nkosten=8\nfixkosten=600\npreisaenderung=-3\nplanmenge=\nzielgewinn=\n' \
  >"$documents/Angebot Müller.quorvex"
start_wine_app "C:\\users\\$(basename "$home")\\Documents\\Angebot Müller.quorvex"
sleep 2
close_wine_app "opening from the command line"
[ "$(ini_value preis)|$(ini_value kosten)|$(ini_value fixkosten)|$(ini_value preisaenderung)" = "20|8|600|-3" ] ||
  fail "the file named on the command line was not opened"
grep -aq '^datei1=C:/users/.*/Documents/Angebot Müller.quorvex' "$profile" || fail "the recent files lack the opened file"

wine "$user_dir/Deinstallieren.exe" /S >/dev/null 2>&1 || fail "the silent uninstallation failed"
wineserver -w
wait_for 100 program_gone || fail "the uninstaller left the program"
[ -f "$profile" ] || fail "the uninstaller removed the profile"
[ -f "$saved" ] || fail "the uninstaller removed a calculation"
echo "PASS"
