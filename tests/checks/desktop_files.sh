#!/usr/bin/env bash
# The desktop entry and the AppStream entry as desktops and software centres
# read them: both validators accept them with no error and no warning, and
# they name one application: the entry is named after the AppStream id, the
# AppStream entry launches it, and StartupWMClass is the window class the
# program's windows carry on X11 (its executable's name). The calculation
# files' type is one type everywhere: the shared MIME database reads the
# type's XML and maps the extension to it, the desktop entry opens it (with a
# file in Exec) and the AppStream entry provides it.
# Usage: desktop_files.sh METAINFO DESKTOP_ENTRY X11_CLASS MIME_XML TYPE:*.EXTENSION
# (the type and extension the program reads and writes)
set -uo pipefail
metainfo="${1:?metainfo file}"
desktop="${2:?desktop entry}"
wm_class="${3:?X11 window class}"
mime="${4:?shared MIME XML}"
program_type="${5:?type:*.extension of the program}"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

for tool in desktop-file-validate appstreamcli update-mime-database xmllint; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool missing (scripts/install-deps installs it)"; exit 1; }
done
[ -f "$metainfo" ] || { echo "FAIL: no $metainfo"; exit 1; }
[ -f "$desktop" ] || { echo "FAIL: no $desktop"; exit 1; }
[ -f "$mime" ] || { echo "FAIL: no $mime"; exit 1; }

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

type="${program_type%%:*}"
glob="${program_type#*:}"
if ! xmllint --noout "$mime" 2>/dev/null; then
  fail "$mime is no well-formed XML"
else
  data="$(mktemp -d)"
  database="$data/mime"
  mkdir -p "$database/packages"
  cp "$mime" "$database/packages/"
  # In a data folder of its own, or the tool warns that no program would look there.
  if ! report="$(XDG_DATA_HOME="$data" update-mime-database "$database" 2>&1)" || [ -n "$report" ]; then
    fail "update-mime-database: $report"
  fi
  grep -qxF "$type:$glob" "$database/globs" 2>/dev/null || fail "the MIME database does not map $glob to $type"
  rm -rf "$data"
  grep -qxF "MimeType=$type;" "$desktop" || fail "the desktop entry's MimeType is not $type"
  grep -Eq '^Exec=[^ ]+ .*%[fFuU]' "$desktop" || fail "the desktop entry's Exec takes no file (%f)"
  grep -qF "<mediatype>$type</mediatype>" "$metainfo" || fail "the AppStream entry does not provide $type"
fi

[ "$failed" -eq 0 ] || exit 1
echo "$id: desktop entry and AppStream entry valid and consistent"
