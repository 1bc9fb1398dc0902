#!/usr/bin/env bash
# Runs a test program from a copy in a scratch folder of its own, so a test
# that adds or removes files beside its executable never touches the build tree.
set -euo pipefail
exe="$1"; shift
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp "$exe" "$dir/"
# The module loaded on first use sits beside the executable, as installed.
modules="$(dirname "$exe")/../modules"
if [ -d "$modules" ]; then cp -r "$modules" "$dir/"; fi
"$dir/$(basename "$exe")" "$@"
