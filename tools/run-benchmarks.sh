#!/usr/bin/env bash
# Runs every benchmark executable in a folder; each prints its own summary lines. The playback
# benchmark needs the display and the sound server of tools/test-services.sh.
set -euo pipefail
folder=$1
shopt -s nullglob
for bench in "$folder"/bench_*; do
  echo "== $(basename "$bench")"
  "$bench" --benchmark_min_time=0.2
done
