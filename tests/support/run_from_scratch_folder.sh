#!/usr/bin/env bash
# Runs a test program from a copy in a scratch folder of its own, so a test
# that adds or removes files beside its executable never touches the build tree.
set -euo pipefail
exe="$1"; shift
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp "$exe" "$dir/"
"$dir/$(basename "$exe")" "$@"
