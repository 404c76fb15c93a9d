#!/usr/bin/env bash
# Runs every libFuzzer target in a folder for the given number of seconds.
set -euo pipefail
folder=$1
seconds=${2:-60}
shopt -s nullglob
targets=("$folder"/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $folder"
  exit 0
fi
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus=$(mktemp -d "/tmp/orvel-$name.XXXXXX")
  echo "fuzzing $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -print_final_stats=0 "$corpus" \
       >"$corpus.log" 2>&1; then
    tail -n 60 "$corpus.log"
    echo "fuzz target $name failed"
    exit 1
  fi
  tail -n 1 "$corpus.log"
  rm -rf "$corpus" "$corpus.log"
done
