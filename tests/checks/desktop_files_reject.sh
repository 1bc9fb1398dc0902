#!/usr/bin/env bash
# The check of the desktop entry and the AppStream entry fails for files a
# desktop or software centre would reject or misread: each case below spoils
# one thing in copies of the real files and must make the check fail.
# Usage: desktop_files_reject.sh CHECK METAINFO DESKTOP_ENTRY X11_CLASS MIME_XML TYPE:*.EXTENSION
set -euo pipefail
check="${1:?check script}"
metainfo="${2:?metainfo file}"
desktop="${3:?desktop entry}"
wm_class="${4:?X11 window class}"
mime="${5:?shared MIME XML}"
program_type="${6:?type:*.extension of the program}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
meta_name="$(basename "$metainfo")"
desktop_name="$(basename "$desktop")"

# case name # file to spoil (meta, desktop or mime) # sed expression # name of the spoilt file (empty: unchanged)
cases=(
  "release without a date#meta#s/ date=\"[^\"]*\"//#"
  "release date written the German way#meta#s/ date=\"([0-9]{4})-([0-9]{2})-([0-9]{2})\"/ date=\"\\3.\\2.\\1\"/#"
  "release of an unknown type (only a warning)#meta#s/<release /<release type=\"weird\" /#"
  "markup a description may not hold#meta#s|<p>|<p><b>Neu</b>|#"
  "id that is not the entry's name#meta#s|<id>[^<]*</id>|<id>example.wendrabek.other</id>|#"
  "launchable naming another entry#meta#s|<launchable type=\"desktop-id\">[^<]*<|<launchable type=\"desktop-id\">quorvex.desktop<|#"
  "entry without its type#desktop#/^Type=/d#"
  "key outside the standard#desktop#s/^Terminal=false$/Terminal=false\nWindowClass=quorvex/#"
  "StartupWMClass not the window class#desktop#s/^StartupWMClass=.*/StartupWMClass=Quorvex/#"
  "no StartupWMClass#desktop#/^StartupWMClass=/d#"
  "entry not named after the id#desktop##quorvex.desktop"
  "entry opening another type#desktop#s|^MimeType=.*|MimeType=text/plain;|#"
  "entry whose command takes no file#desktop#s/^Exec=([^ ]*) .*/Exec=\\1/#"
  "AppStream entry not providing the type#meta#/<mediatype>/d#"
  "type XML the database cannot read#mime#s|</mime-type>|</mime-typ>|#"
  "another type than the program's#mime#s|type=\"application/x-quorvex-calculation\"|type=\"application/x-quorvex\"|#"
  "type with another extension#mime#s|\\*\\.quorvex|*.qvx|#"
)
# Unspoilt, the same copies pass: a rejection below is the case's doing.
mime_name="$(basename "$mime")"
cp "$metainfo" "$desktop" "$mime" "$work/"
bash "$check" "$work/$meta_name" "$work/$desktop_name" "$wm_class" "$work/$mime_name" "$program_type" ||
  { echo "FAIL: the check rejects the unspoilt files"; exit 1; }

failures=0
for row in "${cases[@]}"; do
  IFS='#' read -r name which expression spoilt_name <<<"$row"
  dir="$work/case"
  rm -rf "$dir"
  mkdir -p "$dir"
  meta_copy="$dir/$meta_name"
  desktop_copy="$dir/$desktop_name"
  cp "$metainfo" "$meta_copy"
  cp "$desktop" "$desktop_copy"
  mime_copy="$dir/$mime_name"
  cp "$mime" "$mime_copy"
  case "$which" in
  meta) target="$meta_copy" original="$metainfo" ;;
  mime) target="$mime_copy" original="$mime" ;;
  *) target="$desktop_copy" original="$desktop" ;;
  esac
  if [ -n "$expression" ]; then
    sed -E -i "$expression" "$target"
    cmp -s "$target" "$original" &&
      { echo "FAIL: case '$name' changed nothing"; failures=$((failures + 1)); continue; }
  fi
  if [ -n "$spoilt_name" ]; then
    mv "$target" "$dir/$spoilt_name"
    target="$dir/$spoilt_name"
    case "$which" in meta) meta_copy="$target" ;; mime) mime_copy="$target" ;; *) desktop_copy="$target" ;; esac
  fi
  if bash "$check" "$meta_copy" "$desktop_copy" "$wm_class" "$mime_copy" "$program_type" >"$dir/out" 2>&1; then
    echo "FAIL: the check accepted: $name"
    failures=$((failures + 1))
  else
    echo "rejected: $name ($(grep -m1 FAIL "$dir/out" | cut -c1-100))"
  fi
done
[ "$failures" -eq 0 ]
