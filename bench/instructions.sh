#!/usr/bin/env bash
# Instructions, counted by callgrind, for one keystroke with the planning
# window open, one with the main window alone, one in the window "Fixkosten"
# with all three windows open, and for the start-up to the
# first paint, each against its budget. Instruction counts hardly move on a
# busy machine where timings do, so two runs (before and after a change, or
# on two machines with the same Qt) can be compared by these figures.
# Exit status 1 when a figure is over its budget.
# Usage: bench/instructions.sh [build folder] [keystrokes time in seconds]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
min_time="${2:-0.5}"
# Budgets in instructions. The start-up's is the count measured on Debian 12
# (Qt 6.4) before the layer stopped blending glyphs itself; another Qt or
# other fonts count otherwise, so it can be set for a machine.
budget_planning=6000000
budget_fixed_costs=6000000
budget_main=1300000
budget_startup="${QUORVEX_STARTUP_BUDGET:-109400000}"

command -v valgrind >/dev/null || { echo "valgrind is missing" >&2; exit 2; }
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT

# Instructions counted inside the noinline keystroke (MainWindow::Type, or
# the symbol given with its benchmark program) per call: the total of the
# collected part divided by the calls made to it.
keystroke() {
  local filter="$1" out="$tmp/$2.out" program="${3:-bench_planning}" symbol="${4:-MainWindow::Type}"
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="*${symbol}*" \
    "$build/bench/$program" --benchmark_filter="^${filter}\$" --benchmark_min_time="$min_time" \
    >/dev/null 2>"$tmp/$2.log" || { cat "$tmp/$2.log" >&2; return 1; }
  awk -v symbol="$symbol" '
    /^(summary|totals):/ { total = $2 }
    # A function is named once, where its number first appears (fn= or cfn=).
    /^c?fn=/ { name = $0; sub(/^c?fn=\([0-9]+\) ?/, "", name); id = $0; sub(/^c?fn=/, "", id); sub(/\).*/, ")", id)
               if (name != "") names[id] = name }
    /^cfn=/ { target = names[id] }
    /^calls=/ { split($1, c, "="); if (index(target, symbol) > 0) calls += c[2] }
    END { if (calls > 0) printf "%d\n", total / calls; else print "none" }' "$out"
}

startup() {
  local config="$tmp/config"
  mkdir -p "$config"
  printf '[MAIN]\nkosten=7\npreis=10\nfixkosten=100\npreisaenderung=5\n' > "$config/bench_startup.INI"
  echo "Quorvex" > "$build/bench/berechnung1.dat"
  cp "$root/data/berechnung13.dat" "$build/bench/" 2>/dev/null || true
  XDG_CONFIG_HOME="$config" XDG_RUNTIME_DIR="$tmp" valgrind --tool=callgrind --callgrind-out-file="$tmp/startup.out" \
    "$build/bench/bench_startup" "$1" >/dev/null 2>"$tmp/startup.log" || { cat "$tmp/startup.log" >&2; return 1; }
  awk '/^(summary|totals):/ { print $2; exit }' "$tmp/startup.out"
}

over=0
report() {
  local what="$1" figure="$2" budget="$3"
  if [ "$budget" -gt 0 ]; then
    local verdict="within"
    if [ "$figure" = none ] || [ "$figure" -gt "$budget" ]; then verdict="OVER"; over=1; fi
    printf '%-40s %12s instructions  (budget %s, %s)\n' "$what" "$figure" "$budget" "$verdict"
  else
    printf '%-40s %12s instructions\n' "$what" "$figure"
  fi
}

report "keystroke, planning window open" "$(keystroke BM_KeystrokeWithPlanningOpen planning)" "$budget_planning"
report "keystroke, main window alone" "$(keystroke BM_KeystrokeWithoutPlanning main)" "$budget_main"
report "keystroke in \"Fixkosten\", three windows" \
  "$(keystroke BM_KeystrokeInFixedCosts fixed bench_fixed_costs FixedCostWindows::Type)" "$budget_fixed_costs"
report "start-up to the first paint" "$(startup quorvex)" "$budget_startup"
report "a bare Qt dialog to its first paint" "$(startup floor)" 0
exit "$over"
