#!/usr/bin/env bash
# Runs the include check on small trees: one that keeps to its links passes,
# and each tree that breaks a rule fails with the offence named.
set -euo pipefail
check="${1:?includes_follow_links.sh}"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT

# platform_core <- platform_user (public) <- util (core public, user private) <- analysis, app
make_tree() {
  rm -rf "${tree:?}"/*
  mkdir -p "$tree/platform/core" "$tree/platform/user" "$tree/util" "$tree/analysis" "$tree/app"
  echo '#pragma once' >"$tree/platform/core/CString.h"
  echo '#pragma once' >"$tree/platform/user/CWnd.h"
  printf '#include "platform/core/CString.h"\n' >"$tree/util/Number.h"
  printf '#include "util/Number.h"\n#include "platform/user/CWnd.h"\n' >"$tree/util/Number.cpp"
  printf '#include "util/Number.h"\n#include "platform/core/CString.h"\n#include <vector>\n' \
    >"$tree/analysis/BreakEven.cpp"
  printf '#pragma once\n' >"$tree/app/Dlg.h"
  printf '#include "app/Dlg.h"\n#include "analysis/BreakEven.h"\n#include "platform/user/CWnd.h"\n' \
    >"$tree/app/Dlg.cpp"
  echo '#pragma once' >"$tree/analysis/BreakEven.h"
  mkdir -p "$tree/tests/support" "$tree/tests/analysis" "$tree/tests/e2e"
  printf '#pragma once\n#include "platform/user/CWnd.h"\n' >"$tree/tests/support/Fixture.h"
  printf '#include "analysis/BreakEven.h"\n#include "util/Number.h"\n#include "tests/support/Fixture.h"\n' \
    >"$tree/tests/analysis/test_break_even.cpp"
  cat >"$tree/graph" <<'GRAPH'
platform_core||
platform_user|platform_core|platform_core
quorvex_util|platform_core platform_user|platform_core
quorvex_analysis|quorvex_util platform_core|quorvex_util platform_core
quorvex_app|quorvex_analysis quorvex_util platform_user|quorvex_analysis quorvex_util platform_user
GRAPH
}

failures=0
expect() {
  local want="$1" pattern="$2" output status=0
  output="$(bash "$check" "$tree" "$tree/graph" 2>&1)" || status=$?
  if [ "$want" = pass ] && [ "$status" -ne 0 ]; then
    echo "FAIL: expected the tree to pass, got: $output"
    failures=$((failures + 1))
  elif [ "$want" = fail ] && { [ "$status" -eq 0 ] || ! grep -qF -- "$pattern" <<<"$output"; }; then
    echo "FAIL: expected \"$pattern\" and a failure, got status $status: $output"
    failures=$((failures + 1))
  fi
}

make_tree
expect pass ""

# Computation reaching up into the program.
make_tree
echo '#include "app/Dlg.h"' >>"$tree/analysis/BreakEven.cpp"
expect fail 'analysis/BreakEven.cpp includes "app/Dlg.h" of quorvex_app, which quorvex_analysis does not link'

# A window header through a library that links the window layer only privately.
make_tree
echo '#include "platform/user/CWnd.h"' >>"$tree/analysis/BreakEven.cpp"
expect fail 'analysis/BreakEven.cpp includes "platform/user/CWnd.h" of platform_user, which quorvex_analysis does not link'

# A header named by its own folder instead of its path from the root.
make_tree
echo '#include "Dlg.h"' >>"$tree/app/Dlg.cpp"
expect fail 'app/Dlg.cpp includes "Dlg.h" by its own folder: name it by its path from the root'

# A test using more than its library links.
make_tree
echo '#include "platform/user/CWnd.h"' >>"$tree/tests/analysis/test_break_even.cpp"
expect fail 'tests/analysis/test_break_even.cpp includes "platform/user/CWnd.h" of platform_user, which the tests of quorvex_analysis may not use'

# A library including the tests' support.
make_tree
echo '#include "tests/support/Fixture.h"' >>"$tree/util/Number.cpp"
expect fail 'util/Number.cpp includes "tests/support/Fixture.h" of tests_support, which quorvex_util does not link'

# Tests in a folder named after no library.
make_tree
mkdir -p "$tree/tests/planning"
echo '#include "app/Dlg.h"' >"$tree/tests/planning/test_plan.cpp"
expect fail 'tests/planning/ is named after no library'

# The layer below reaching into a subsystem above it.
make_tree
echo '#include "util/Number.h"' >>"$tree/platform/user/CWnd.h"
expect fail 'platform/user/CWnd.h includes "util/Number.h" of quorvex_util, which platform_user does not link'

# A library that links the program.
make_tree
sed -i 's/^quorvex_analysis|quorvex_util/quorvex_analysis|quorvex_app quorvex_util/' "$tree/graph"
expect fail 'quorvex_analysis links quorvex_app'

# Links that go round in a circle.
make_tree
sed -i 's/^quorvex_util|platform_core/quorvex_util|quorvex_analysis platform_core/' "$tree/graph"
expect fail 'quorvex_util reaches itself through its links'

[ "$failures" -eq 0 ] && echo "the include check passes the sound tree and names every offence"
exit "$failures"
