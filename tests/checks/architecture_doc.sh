#!/usr/bin/env bash
# shellcheck disable=SC2016 # the backticks in single quotes are Markdown's
# The architecture page cannot fall behind the tree: every path it names in
# backticks exists (build/... in the build folder), and every function it
# names beside a file, as "`file` (`Name`, ...)" or in the file and function
# columns of a table ("| 3 | `file` | `Name`, ... |"), appears in that file
# followed by "("; and the picture of the libraries agrees with the graph the
# build links (below). Whether a key press really takes the path the page
# tells, step by step, tests/app/test_key_path.cpp checks.
# Usage: architecture_doc.sh <source folder> <build folder> [page]
set -euo pipefail
root="${1:?source folder}"
build="${2:?build folder}"
page="${3:-$root/docs/ARCHITECTURE.md}"
[ -f "$page" ] || { echo "no page $page" >&2; exit 1; }

failures=0
fail() {
  echo "$page: $*" >&2
  failures=$((failures + 1))
}

is_path() { [[ "$1" == */* && "$1" =~ ^[A-Za-z0-9_.+/-]+$ ]]; }
location() {
  if [[ "$1" == build/* ]]; then echo "$build/${1#build/}"; else echo "$root/$1"; fi
}

# $1: a path named on the page; $2: text holding the function names in backticks.
check_names() {
  local file
  file="$(location "$1")"
  [ -f "$file" ] || return 0 # reported as a missing path already
  local name bare
  while IFS= read -r name; do
    [ -n "$name" ] || continue
    bare="${name##*::}"
    [[ "$bare" =~ ^[A-Za-z_][A-Za-z0-9_]*$ ]] || continue
    grep -Eq "(^|[^A-Za-z0-9_])${bare}[[:space:]]*\(" "$file" || fail "\`$bare\` is not in $1"
  done < <(grep -o '`[^`]*`' <<<"$2" | tr -d '`')
}

# A row of the event paths: step, file, functions, what happens.
table_row='^\| *[0-9]+ *\| *`([^`]+)` *\|([^|]*)\|'

while IFS= read -r line; do
  while IFS= read -r token; do
    is_path "$token" || continue
    [ -e "$(location "$token")" ] || fail "\`$token\` does not exist"
  done < <(grep -o '`[^`]*`' <<<"$line" | tr -d '`')

  while IFS= read -r group; do
    path="${group%%\` (*}"
    path="${path#\`}"
    is_path "$path" && check_names "$path" "${group#*\` (}"
  done < <(grep -o '`[^` ]*` ([^)]*)' <<<"$line")

  if [[ "$line" =~ $table_row ]]; then
    path="${BASH_REMATCH[1]}"
    names="${BASH_REMATCH[2]}"
    is_path "$path" && check_names "$path" "$names"
  fi
done <"$page"

# The libraries, where the build wrote its link graph: each is in the
# picture under "## Layers and libraries" on a row below every library that
# links it (the layer's three on one line, left before right), and is listed
# under the picture with every library it links.
graph="$build/link-graph.txt"
if [ -f "$graph" ]; then
  picture="$(awk '/^## Layers and libraries/ {s = 1} s && /^```/ {n++; next} s && n == 1' "$page")"
  listed="$(awk '/^## Layers and libraries/ {s = 1; next} s && /^## / {exit}
    s && /^- / {if (b != "") print b; b = $0; next} s && /^  / && b != "" {b = b " " $0; next}
    s && b != "" {print b; b = ""} END {if (b != "") print b}' "$page")"
  # "row column" of a library's name in the picture; nothing where it is missing.
  place() {
    awk -v name="$1" '{ if (match($0, "(^|[^A-Za-z0-9_])" name "([^A-Za-z0-9_]|$)")) { print NR, RSTART; exit } }' <<<"$picture"
  }
  while IFS='|' read -r library links _; do
    [ -n "$library" ] || continue
    at="$(place "$library")"
    if [ -z "$at" ]; then
      fail "\`$library\` is missing from the picture of the libraries"
      continue
    fi
    line=""
    if [[ "$library" != platform_* ]]; then
      line="$(grep -E "^- [^:]*\`$library\`[^:]*:" <<<"$listed" | head -n1 || true)"
      [ -n "$line" ] || fail "\`$library\` is not listed under the picture of the libraries"
    fi
    for linked in $links; do
      below="$(place "$linked")"
      [ -n "$below" ] || continue
      read -r row column <<<"$at"
      read -r linkedRow linkedColumn <<<"$below"
      if [ "$linkedRow" -lt "$row" ] || { [ "$linkedRow" -eq "$row" ] &&
        { [[ "$library" != platform_* || "$linked" != platform_* ]] || [ "$linkedColumn" -le "$column" ]; }; }; then
        fail "\`$library\` links \`$linked\`, which the picture does not show below it"
      fi
      [ -n "$line" ] || continue
      words="${line#*:}"
      if [[ "$linked" == platform_* ]]; then
        grep -qF "\`$linked\`" <<<"$words" || fail "the list under the picture leaves out that \`$library\` links \`$linked\`"
      elif ! grep -qE "(^|[^A-Za-z0-9_])${linked#quorvex_}([^A-Za-z0-9_]|$)" <<<"$words"; then
        fail "the list under the picture leaves out that \`$library\` links \`$linked\`"
      fi
    done
  done <"$graph"
fi

if [ "$failures" -gt 0 ]; then
  echo "$failures place(s) of $page no longer match the tree" >&2
  exit 1
fi
