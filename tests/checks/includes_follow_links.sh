#!/usr/bin/env bash
# Holds every source of the program's libraries to the links the build gives
# them: a file may include headers of its own library, of the libraries its
# library links, and of what those pass on publicly. No library links the
# program's own (quorvex_app), and none reaches itself through its links.
# Usage: includes_follow_links.sh <source folder> <link graph from the build>
# The graph has one line per library: "<library>|<links>|<public links>".
set -euo pipefail
root="${1:?source folder}"
graph="${2:?link graph}"

declare -A links public_links
while IFS='|' read -r library direct public; do
  [ -n "$library" ] || continue
  links[$library]="$direct"
  public_links[$library]="$public"
done <"$graph"

folder_of() {
  case "$1" in
    platform_*) echo "platform/${1#platform_}" ;;
    quorvex_*) echo "${1#quorvex_}" ;;
  esac
}

# Prints the library and everything it passes on publicly, one per line.
public_closure() {
  local library="$1" next
  echo "$library"
  for next in ${public_links[$library]:-}; do
    public_closure "$next"
  done
}

failed=0
complain() {
  echo "$1"
  failed=1
}

declare -A allowed
for library in "${!links[@]}"; do
  reachable=" $library "
  for next in ${links[$library]}; do
    reachable+="$(public_closure "$next" | tr '\n' ' ')"
    [ "$next" = quorvex_app ] && complain "$library links quorvex_app: nothing may link the program"
  done
  allowed[$library]="$reachable"
done

# Every file of our libraries, by its path from the root, with its library.
declare -A library_of_file
for library in "${!links[@]}"; do
  folder="$(folder_of "$library")"
  [ -d "$root/$folder" ] || continue
  while IFS= read -r -d '' file; do
    library_of_file[${file#"$root"/}]="$library"
  done < <(find "$root/$folder" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
done

# A quoted include names a header by its path from the root; one found only
# beside the including file would hide where it comes from.
while IFS= read -r line; do
  relative="${line%%:*}"
  include="${line#*:}"
  include="${include#*\"}"
  include="${include%\"*}"
  library="${library_of_file[$relative]}"
  owner="${library_of_file[$include]:-}"
  if [ -z "$owner" ] && [ -n "${library_of_file[${relative%/*}/$include]:-}" ]; then
    complain "$relative includes \"$include\" by its own folder: name it by its path from the root"
    continue
  fi
  [ -n "$owner" ] || continue
  if [[ "${allowed[$library]}" != *" $owner "* ]]; then
    complain "$relative includes \"$include\" of $owner, which $library does not link"
  fi
done < <(cd "$root" && grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${!library_of_file[@]}")

# A library that reaches itself has no direction.
for library in "${!links[@]}"; do
  seen=" "
  queue="${links[$library]}"
  while [ -n "${queue// /}" ]; do
    read -r next queue <<<"$queue"
    case "$seen" in *" $next "*) continue ;; esac
    seen+="$next "
    [ "$next" = "$library" ] && { complain "$library reaches itself through its links"; break; }
    queue+=" ${links[$next]:-}"
  done
done

[ "$failed" -eq 0 ] && echo "every include follows the links of its library"
exit "$failed"
