#!/usr/bin/env bash
# The desktop entry and the AppStream entry as desktops and software centres
# read them: both validators accept them with no error and no warning, and
# they name one application: the entry is named after the AppStream id, the
# AppStream entry launches it, and StartupWMClass is the window class the
# program's windows carry on X11 (its executable's name).
# Usage: desktop_files.sh METAINFO DESKTOP_ENTRY X11_CLASS
set -uo pipefail
metainfo="${1:?metainfo file}"
desktop="${2:?desktop entry}"
wm_class="${3:?X11 window class}"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (scripts/install-deps installs it)"; exit 1; }
done
[ -f "$metainfo" ] || { echo "FAIL: no $metainfo"; exit 1; }
[ -f "$desktop" ] || { echo "FAIL: no $desktop"; exit 1; }

# Hints are advice; errors and warnings fail.
report="$(desktop-file-validate "$desktop" 2>&1)"
code=$?
if [ "$code" -ne 0 ] || grep -Eq ': (error|warning): ' <<<"$report"; then
  fail "desktop-file-validate: ${report//"$desktop: "/}"
fi
# Infos and pedantic notes pass; errors (E:) and warnings (W:) fail.
report="$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1)"
code=$?
if [ "$code" -ne 0 ] || grep -Eq '^[EW]: ' <<<"$report"; then
  fail "appstreamcli validate: $(grep -E '^[EW]: ' <<<"$report" || echo "$report")"
fi

id="$(sed -nE 's|^ *<id>([^<]+)</id> *$|\1|p' "$metainfo")"
[ -n "$id" ] || fail "no <id> in $metainfo"
[ "$(basename "$metainfo")" = "$id.metainfo.xml" ] || fail "$(basename "$metainfo") is not named $id.metainfo.xml"
[ "$(basename "$desktop")" = "$id.desktop" ] || fail "the desktop entry $(basename "$desktop") is not named $id.desktop"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream entry does not launch $id.desktop"
grep -Eq '<release version="[^"]+" date="[0-9]{4}-[0-9]{2}-[0-9]{2}"' "$metainfo" ||
  fail "no dated release in $metainfo"
class="$(sed -n 's/^StartupWMClass=//p' "$desktop")"
[ "$class" = "$wm_class" ] || fail "StartupWMClass is '$class', the windows' X11 class is '$wm_class'"

[ "$failed" -eq 0 ] || exit 1
echo "$id: desktop entry and AppStream entry valid and consistent"
