#!/usr/bin/env bash
# What a screen reader gets over AT-SPI from the real program under Xvfb, on a
# session bus of its own: the tree of accessible objects holds the two visible
# links with the role link, their text as name and their address as
# description, both showing; the hidden partner link is not showing; the
# buttons stay push buttons with their text.
set -euo pipefail
exe="$1"
# A session bus of its own, with the accessibility bus it starts on demand;
# home and runtime folder are private too, so the accessibility bus's socket
# is never the desktop's own.
if [ -z "${QUORVEX_E2E_OWN_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session missing (scripts/install-deps installs it)"; exit 1; }
  private="$(mktemp -d)"
  code=0
  QUORVEX_E2E_OWN_BUS=1 HOME="$private" XDG_RUNTIME_DIR="$private" dbus-run-session -- bash "$0" "$@" || code=$?
  rm -rf "$private"
  exit "$code"
fi
work="$(mktemp -d)"
# shellcheck source=../support/e2e-lib.sh
source "$(dirname "$0")/../support/e2e-lib.sh"
trap 'stop_app; stop_xvfb; remove_work' EXIT
need_tools Xvfb xdotool gdbus
on_failure() { echo "--- accessible objects"; cat "$work/tree" 2>/dev/null || true; }

prepare_program "$exe"
start_xvfb
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
a11y="$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress |
  sed -E "s/^\('(.*)',\)$/\1/")"
[ -n "$a11y" ] || fail "no accessibility bus"
start_app

call() { gdbus call --address "$a11y" --dest "$1" --object-path "$2" --method "$3" "${@:4}" 2>/dev/null; }
registered() { call org.a11y.atspi.Registry /org/a11y/atspi/accessible/root org.a11y.atspi.Accessible.GetChildren |
  grep -qE "':[0-9.]+'"; }
wait_for 100 registered || fail "the program never registered with the accessibility bus"
app="$(call org.a11y.atspi.Registry /org/a11y/atspi/accessible/root org.a11y.atspi.Accessible.GetChildren |
  grep -oE "':[0-9.]+'" | head -n1 | tr -d "'")"

# One line per object: role | name | description | showing or hidden.
showing_bit=$((1 << 25))
# A string answer, ('text',) or ("text",), and one in a variant, (<'text'>,).
text_of() { sed -E "s/^\(<?['\"](.*)['\"]>?,\)$/\1/"; }
walk() {
  local path="$1" depth="$2"
  [ "$depth" -le 8 ] || return 0
  local role name description states first showing child
  role="$(call "$app" "$path" org.a11y.atspi.Accessible.GetRoleName | text_of)"
  name="$(call "$app" "$path" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name | text_of)"
  description="$(call "$app" "$path" org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Description |
    text_of)"
  # The state set is two 32-bit words, ([uint32 low, high],); showing is a bit of the low one.
  states="$(call "$app" "$path" org.a11y.atspi.Accessible.GetState)"
  first="$(sed -nE 's/^\(\[(uint32 )?([0-9]+),.*/\2/p' <<<"$states")"
  showing="hidden"
  [ -n "$first" ] && (( first & showing_bit )) && showing="showing"
  echo "$role|$name|$description|$showing" >> "$work/tree"
  for child in $(call "$app" "$path" org.a11y.atspi.Accessible.GetChildren |
                 grep -oE "'/org/a11y/atspi/accessible/[0-9a-z]+'" | tr -d "'"); do
    walk "$child" $((depth + 1))
  done
}
walk /org/a11y/atspi/accessible/root 0

has() { grep -qxF "$1" "$work/tree" || fail "no accessible object: $1"; }
has "link|https://www.wendrabek.example/|https://www.wendrabek.example/|showing"
has "link|valdrin.example|https://valdrin.example/|showing"
has "link|Vergleichsportal.example|https://www.vergleichsportal.example/|hidden"
has "push button|Preissenkung...||showing"
has "push button|Preiserhöhung..||showing"
[ "$(grep -c '^link|' "$work/tree")" = "3" ] || fail "links other than the three: $(grep '^link|' "$work/tree")"
grep '^link|' "$work/tree"
echo "PASS"
