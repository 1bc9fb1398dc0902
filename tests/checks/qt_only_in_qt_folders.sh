#!/usr/bin/env bash
# Product code sees Qt only inside a qt/ folder of the layer: any other file
# that includes a Qt header fails this check and is named. Product code is
# every C++ file of the tree (as git knows it, committed or new) outside
# tests/, bench/, fuzz/ and tools/, so a new folder is checked as it appears.
set -euo pipefail
root="${1:?source folder}"
cd "$root"
offenders="$(git ls-files -co --exclude-standard -- '*.cpp' '*.h' |
  grep -vE '^(tests|bench|fuzz|tools)/|/qt/' |
  while IFS= read -r file; do
    [ -f "$file" ] && printf '%s\0' "$file"
  done |
  xargs -0 -r grep -lE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Qt[A-Za-z]*/)?Q[A-Za-z]+(\.h)?[>"]' || true)"
if [ -n "$offenders" ]; then
  echo "Qt headers outside a qt/ folder:"
  echo "$offenders"
  exit 1
fi
echo "no Qt header outside the qt/ folders"
