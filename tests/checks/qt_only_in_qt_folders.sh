#!/usr/bin/env bash
# Product code sees Qt only inside a qt/ folder of the layer: any other file
# that includes a Qt header fails this check and is named.
set -euo pipefail
root="${1:?source folder}"
cd "$root"
offenders="$(grep -rlE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Qt[A-Za-z]*/)?Q[A-Za-z]+(\.h)?[>"]' \
  --include='*.cpp' --include='*.h' platform app analysis util chart image banner controls res report 2>/dev/null \
  | grep -v '/qt/' || true)"
if [ -n "$offenders" ]; then
  echo "Qt headers outside a qt/ folder:"
  echo "$offenders"
  exit 1
fi
echo "no Qt header outside the qt/ folders"
