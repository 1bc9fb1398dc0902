#!/usr/bin/env bash
# End to end, as a person would: start the real program under Xvfb, type into
# the price field, Tab to the cost and fixed-cost fields and type there, press
# Enter (the window stays and keeps taking keys), press Escape (the program
# ends with exit code 0), then start it again and find the inputs restored.
set -euo pipefail
exe="$1"
work="$(mktemp -d)"
# shellcheck source=../support/e2e-lib.sh
source "$(dirname "$0")/../support/e2e-lib.sh"
trap 'stop_app; stop_xvfb; remove_work' EXIT
need_tools Xvfb xdotool
on_failure() { [ -f "$profile" ] && { echo "--- profile"; cat "$profile"; }; }

prepare_program "$exe"
start_xvfb
profile="$XDG_CONFIG_HOME/quorvex.INI"

# First run: the price field has the focus at the start; Tab moves through the
# fields in their order, selecting what each holds.
start_app
xdotool type --delay 80 "10"
xdotool key Tab; xdotool type --delay 80 "7"
xdotool key Tab; xdotool type --delay 80 "100"
# Enter changes nothing: the window stays and the next key still reaches the field.
xdotool key Return
xdotool type --delay 80 "0"
xdotool key Escape
wait_exit
[ "$code" = "0" ] || fail "exit code after Escape: $code $(cat "$work/app.log")"
[ "$(ini_value preis)" = "10" ] && [ "$(ini_value kosten)" = "7" ] && [ "$(ini_value fixkosten)" = "1000" ] ||
  fail "typed inputs not stored"

# Second run: the fields come back; closing again writes what they hold.
rm -f "$profile.first"; cp "$profile" "$profile.first"
start_app
xdotool key Escape
wait_exit
[ "$code" = "0" ] || fail "exit code of the second run: $code"
[ "$(ini_value preis)" = "10" ] && [ "$(ini_value kosten)" = "7" ] && [ "$(ini_value fixkosten)" = "1000" ] ||
  fail "inputs not restored"
echo "PASS"
