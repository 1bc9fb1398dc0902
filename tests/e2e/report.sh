#!/usr/bin/env bash
# End to end, as a person would: start the real program under Xvfb with price
# 10, cost 7 and fixed costs 100, right-click the chart, choose "Auswertung
# speichern unter..." by its key, type a file name into the save dialog and
# press Enter; then Ctrl+S and Enter save under the proposed name in the
# folder of that first save, which the dialog remembers. Both files are PDFs that pdftotext reads the report from.
# Ctrl+P opens the German print dialog; Escape cancels it.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
# shellcheck source=../support/e2e-lib.sh
source "$(dirname "$0")/../support/e2e-lib.sh"
trap 'stop_app; stop_xvfb; remove_work' EXIT
need_tools Xvfb xdotool pdftotext

prepare_program "$exe"
# The module with the print support sits beside the program.
mkdir -p "$work/bin/modules"
cp "$(dirname "$exe")/modules/quorvex-pages.so" "$work/bin/modules/" 2>/dev/null || true
export HOME="$work/home"
mkdir -p "$HOME/Documents" "$work/out"
printf '[MAIN]\npreis=10\nkosten=7\nfixkosten=100\npreisaenderung=10\n' > "$XDG_CONFIG_HOME/quorvex.INI"
start_xvfb

menu_open() { xdotool search --onlyvisible --class quorvex 2>/dev/null | grep -vx "$window" >/dev/null; }
dialog_open() { xdotool search --onlyvisible --name '^Auswertung speichern unter$' >/dev/null 2>&1; }
dialog_closed() { ! dialog_open; }
report_reads() {
  [ -s "$1" ] || return 1
  local text
  text="$(pdftotext -layout "$1" - 2>/dev/null | tr -s ' \n' '  ')" || return 1
  [[ "$text" == *"Break-Even-Analyse"* && "$text" == *"Break-Even-Menge: 33,33"* &&
     "$text" == *"Alle Angaben ohne Gewährleistung."* ]]
}

start_app
# The chart area lies at (120, 232) to (530, 476) of the client area.
xdotool mousemove --window "$window" 320 350
xdotool click 3
wait_for 50 menu_open || fail "no context menu over the chart"
[ -n "${QUORVEX_SCREENSHOTS:-}" ] && import -window root "$QUORVEX_SCREENSHOTS/context-menu.png"
xdotool key s
wait_for 100 dialog_open || fail "no save dialog after the menu's save entry"
[ -n "${QUORVEX_SCREENSHOTS:-}" ] && import -window root "$QUORVEX_SCREENSHOTS/save-dialog.png"
xdotool key ctrl+a
xdotool type --delay 20 "$work/out/Bericht.pdf"
xdotool key Return
wait_for 100 dialog_closed || fail "the save dialog stayed open"
wait_for 100 report_reads "$work/out/Bericht.pdf" || fail "no readable report in the file typed"

# The keyboard's way: the proposed name, in the folder the last save chose.
xdotool key ctrl+s
wait_for 100 dialog_open || fail "no save dialog after Ctrl+S"
xdotool key Return
wait_for 100 dialog_closed || fail "the save dialog stayed open after Enter"
wait_for 100 report_reads "$work/out/Break-Even-Analyse.pdf" || fail "no report under the proposed name"
[ -n "${QUORVEX_SCREENSHOTS:-}" ] && cp "$work/out/Break-Even-Analyse.pdf" "$QUORVEX_SCREENSHOTS/"

# The print dialog speaks German (its title comes from Qt's translations);
# cancelling it prints nothing and the window goes on taking keys.
print_open() { xdotool search --onlyvisible --name '^Drucken$' >/dev/null 2>&1; }
print_closed() { ! print_open; }
xdotool key ctrl+p
wait_for 100 print_open || fail "no German print dialog after Ctrl+P"
[ -n "${QUORVEX_SCREENSHOTS:-}" ] && import -window root "$QUORVEX_SCREENSHOTS/print-dialog.png"
xdotool key Escape
wait_for 100 print_closed || fail "the print dialog stayed open after Escape"
[ -z "$(find "$work" -name '*.pdf' -newer "$work/out/Break-Even-Analyse.pdf" 2>/dev/null)" ] ||
  fail "a cancelled print wrote a file"

xdotool key Escape
wait_exit
[ "$code" = "0" ] || fail "exit code after Escape: $code"
echo "PASS"
