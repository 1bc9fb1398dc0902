#!/usr/bin/env bash
# Median start-up to first paint and peak memory of Quorvex's main dialog
# against a bare Qt dialog with the same controls, over N runs each, and the
# whole process (from before exec to the first paint) paired run by run.
# The platform is offscreen unless QT_QPA_PLATFORM says otherwise (xcb under
# a display, wayland under a compositor).
# Usage: bench/startup.sh build/bench/bench_startup [runs]
set -euo pipefail
bin="$1"; runs="${2:-15}"
tmp="$(mktemp -d)"; trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME="$tmp"
printf '[MAIN]\nkosten=7\npreis=10\nfixkosten=100\npreisaenderung=5\n' > "$tmp/bench_startup.INI"
echo "Quorvex" > "$(dirname "$bin")/berechnung1.dat"
cp "$(dirname "$0")/../data/berechnung13.dat" "$(dirname "$bin")/" 2>/dev/null || true
# A Wayland compositor's socket lives in the caller's runtime folder: keep it.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then export XDG_RUNTIME_DIR="$tmp/runtime"; mkdir -m 700 "$XDG_RUNTIME_DIR"; fi
# Interleaved, so that a busy moment of the machine hits both alike.
for _ in $(seq "$runs"); do
  for mode in floor quorvex; do
    before=$(date +%s%N)
    line="$("$bin" "$mode" 2>/dev/null)"
    echo "$line" >> "$tmp/$mode.txt"
    after=$(sed -E 's/.*first_paint_epoch_ns=([0-9]+).*/\1/' <<<"$line")
    echo "$(( (after - before) / 1000 ))" >> "$tmp/$mode.whole"
  done
done
paste "$tmp/quorvex.whole" "$tmp/floor.whole" | awk '{print $1 / $2}' > "$tmp/ratio"
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
for mode in floor quorvex; do
  ms=$(sed -E 's/.*first_paint_ms=([0-9.]+).*/\1/' "$tmp/$mode.txt" | median)
  kb=$(sed -E 's/.*peak_rss_kb=([0-9]+).*/\1/' "$tmp/$mode.txt" | median)
  echo "$mode: median first paint ${ms} ms, median peak RSS ${kb} KiB"
done
for mode in floor quorvex; do
  echo "$mode: median whole process to first paint $(median < "$tmp/$mode.whole" | awk '{printf "%.1f", $1 / 1000}') ms"
done
echo "paired whole-process ratio quorvex/floor: median $(median < "$tmp/ratio"), range $(sort -n "$tmp/ratio" | head -n1) to $(sort -n "$tmp/ratio" | tail -n1)"
