#!/usr/bin/env bash
# shellcheck disable=SC2016 # the backticks in single quotes are Markdown's
# The architecture page cannot fall behind the tree: every path it names in
# backticks exists (build/... in the build folder), and every function it
# names beside a file, as "`file` (`Name`, ...)" or in the file and function
# columns of a table ("| 3 | `file` | `Name`, ... |"), appears in that file
# followed by "(".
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

if [ "$failures" -gt 0 ]; then
  echo "$failures place(s) of $page no longer match the tree" >&2
  exit 1
fi
