#!/usr/bin/env bash
# Holds every source of the program's libraries, and their tests, to the
# links the build gives them: a file may include headers of its own library,
# of the libraries its library links, and of what those pass on publicly. No
# library links the program's own (quorvex_app), and none reaches itself
# through its links.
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

# What each file is checked as: its library; a test as the tests of the
# library its folder is named after (tests/<folder>/, the layer's as
# tests/platform_<layer>/), which may include what that library may and the
# test support; the test support as the window layer's.
declare -A checked_as test_library
for file in "${!library_of_file[@]}"; do checked_as[$file]="${library_of_file[$file]}"; done
add_test_files() {
  local folder="$1" as="$2" file
  while IFS= read -r -d '' file; do
    checked_as[${file#"$root"/}]="$as"
    if [ "$as" = tests_support ]; then library_of_file[${file#"$root"/}]=tests_support; fi
  done < <(find "$root/$folder" -type f \( -name '*.cpp' -o -name '*.h' \) -print0)
}
if [ -d "$root/tests/support" ]; then
  allowed[tests_support]="${allowed[platform_user]:- } tests_support "
  add_test_files tests/support tests_support
fi
for library in "${!links[@]}"; do
  case "$library" in platform_*) folder="tests/$library" ;; *) folder="tests/${library#quorvex_}" ;; esac
  [ -d "$root/$folder" ] || continue
  allowed[$folder]="${allowed[$library]} tests_support "
  test_library[$folder]="$library"
  add_test_files "$folder" "$folder"
done
# A folder of tests named after no library would escape the check.
for folder in "$root"/tests/*/; do
  folder="tests/$(basename "$folder")"
  case "$folder" in tests/support | tests/e2e | tests/checks | tests/tools) continue ;; esac
  [ -n "${test_library[$folder]:-}" ] && continue
  if [ -n "$(find "$root/$folder" -type f \( -name '*.cpp' -o -name '*.h' \) -print -quit)" ]; then
    complain "$folder/ is named after no library: tests sit in the folder of the library they test"
  fi
done

# A quoted include names a header by its path from the root; one found only
# beside the including file would hide where it comes from.
while IFS= read -r line; do
  relative="${line%%:*}"
  include="${line#*:}"
  include="${include#*\"}"
  include="${include%\"*}"
  library="${checked_as[$relative]}"
  owner="${library_of_file[$include]:-}"
  if [ -z "$owner" ] && [ -n "${library_of_file[${relative%/*}/$include]:-}" ]; then
    complain "$relative includes \"$include\" by its own folder: name it by its path from the root"
    continue
  fi
  [ -n "$owner" ] || continue
  if [[ "${allowed[$library]}" != *" $owner "* ]]; then
    if [ -n "${test_library[$library]:-}" ]; then
      complain "$relative includes \"$include\" of $owner, which the tests of ${test_library[$library]} may not use"
    else
      complain "$relative includes \"$include\" of $owner, which $library does not link"
    fi
  fi
done < <(cd "$root" && grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${!checked_as[@]}")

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
