#!/usr/bin/env bash
# A folder new to the tree is checked without being named anywhere: in a
# small tree with a new folder, the lint step and the Qt-boundary check pass
# its sound sources and fail on an include out of its group or a Qt header
# outside a qt/ folder, naming the file.
set -euo pipefail
source_root="${1:?source folder}"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

make_tree() {
  rm -rf "${tree:?}"/* "$tree/.git" "$tree/.clang-format"
  mkdir -p "$tree/scripts" "$tree/tests/checks" "$tree/planning/qt" "$tree/build"
  cp "$source_root/.clang-format" "$tree/"
  cp "$source_root/scripts/lint" "$tree/scripts/"
  cp "$source_root/tests/checks/qt_only_in_qt_folders.sh" "$tree/tests/checks/"
  printf '#pragma once\n\nint Quantity();\n' >"$tree/planning/Plan.h"
  printf '#include "planning/Plan.h"\n\n#include <vector>\n\n#include "planning/Other.h"\n\nint Quantity() { return 1; }\n' \
    >"$tree/planning/Plan.cpp"
  printf '#pragma once\n' >"$tree/planning/Other.h"
  printf '#include <QWidget>\n\n#include "planning/Plan.h"\n' >"$tree/planning/qt/PlanWindow.cpp"
  echo '[]' >"$tree/build/compile_commands.json"
  printf 'build/\n' >"$tree/.gitignore"
  git -C "$tree" init -q
}

failures=0
expect() {
  local want="$1" pattern="$2" output status=0
  shift 2
  output="$(cd "$tree" && "$@" 2>&1)" || status=$?
  if [ "$want" = pass ] && [ "$status" -ne 0 ]; then
    echo "FAIL: expected $* to pass, got: $output"
    failures=$((failures + 1))
  elif [ "$want" = fail ] && { [ "$status" -eq 0 ] || ! grep -qF -- "$pattern" <<<"$output"; }; then
    echo "FAIL: expected $* to fail naming \"$pattern\", got status $status: $output"
    failures=$((failures + 1))
  fi
}

make_tree
expect pass "" bash scripts/lint "$tree/build"
expect pass "" bash tests/checks/qt_only_in_qt_folders.sh "$tree"

# A project include before the C++ library's: clang-format would regroup it.
make_tree
printf '#include "planning/Plan.h"\n\n#include "planning/Other.h"\n#include <vector>\n' >"$tree/planning/Plan.cpp"
expect fail "planning/Plan.cpp" bash scripts/lint "$tree/build"

# Qt outside a qt/ folder of the new folder.
make_tree
printf '#include "planning/Plan.h"\n\n#include <QString>\n' >"$tree/planning/Plan.cpp"
expect fail "planning/Plan.cpp" bash tests/checks/qt_only_in_qt_folders.sh "$tree"

[ "$failures" -eq 0 ] && echo "a new folder is linted and checked without being named"
exit "$failures"
