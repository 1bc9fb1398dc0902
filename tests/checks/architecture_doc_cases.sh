#!/usr/bin/env bash
# shellcheck disable=SC2016 # the backticks in single quotes are Markdown's
# Runs the architecture page check on small pages over a small tree: a page
# that matches passes, and a path that is gone or a function that is not in
# its file fails with the place named.
set -euo pipefail
check="${1:?architecture_doc.sh}"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/src/window" "$tree/build"
printf 'LRESULT CWnd::WindowProc(UINT message) {\n    return OnWndMsg (message);\n}\n' >"$tree/src/window/CWnd.cpp"
: >"$tree/build/graph.txt"

failures=0
expect() {
  local want="$1" pattern="$2" page="$3" output status=0
  printf '%s\n' "$page" >"$tree/page.md"
  output="$(bash "$check" "$tree/src" "$tree/build" "$tree/page.md" 2>&1)" || status=$?
  if [ "$want" = pass ] && [ "$status" -ne 0 ]; then
    echo "FAIL: expected the page to pass, got: $output"
    failures=$((failures + 1))
  elif [ "$want" = fail ] && { [ "$status" -eq 0 ] || ! grep -qF -- "$pattern" <<<"$output"; }; then
    echo "FAIL: expected \"$pattern\" and a failure, got status $status: $output"
    failures=$((failures + 1))
  fi
}

expect pass "" 'Dispatch in `window/CWnd.cpp` (`CWnd::WindowProc`, `OnWndMsg`); graph in `build/graph.txt`.
| 1 | `window/CWnd.cpp` | `WindowProc` | calls `OnCommand<EN_CHANGE, 7>` and `PeekMessage` |
The `name|links` lines, `platform/<library>/qt/` folders.'
expect fail '`window/Gone.cpp` does not exist' 'See `window/Gone.cpp`.'
expect fail '`build/other.txt` does not exist' 'See `build/other.txt`.'
expect fail '`DefWindowProc` is not in window/CWnd.cpp' 'See `window/CWnd.cpp` (`WindowProc`, `DefWindowProc`).'
expect fail '`Deliver` is not in window/CWnd.cpp' '| 2 | `window/CWnd.cpp` | `OnWndMsg`, `Deliver` | delivers |'
# A name that only appears in a comment or as a longer name does not count.
expect fail '`Proc` is not in window/CWnd.cpp' '| 3 | `window/CWnd.cpp` | `Proc` | |'

# The picture of the libraries against the graph the build links.
printf '%s\n' 'quorvex_app|quorvex_chart platform_user|' 'quorvex_chart|platform_user|' 'platform_user|platform_core|' \
  'platform_core||' >"$tree/build/link-graph.txt"
libraries='## Layers and libraries
```
quorvex_app
 ├─ quorvex_chart
 └─ platform_user -> platform_core
```
- `quorvex_app`: chart and `platform_user`.
- `quorvex_chart`: `platform_user`.'
expect pass "" "$libraries"
expect fail '`quorvex_chart` is missing from the picture' "${libraries/ ├─ quorvex_chart$'\n'/}"
expect fail '`quorvex_app` links `quorvex_chart`, which the picture does not show below it' \
  "${libraries/quorvex_app$'\n' ├─ quorvex_chart/quorvex_chart$'\n' ├─ quorvex_app}"
expect fail '`platform_user` links `platform_core`, which the picture does not show below it' \
  "${libraries/platform_user -> platform_core/platform_core <- platform_user}"
expect fail 'leaves out that `quorvex_app` links `quorvex_chart`' "${libraries/chart and/the layer,}"
expect fail '`quorvex_chart` is not listed under the picture' "${libraries/- \`quorvex_chart\`: \`platform_user\`./}"
rm "$tree/build/link-graph.txt"

[ "$failures" -eq 0 ]
