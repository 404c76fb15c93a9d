#!/usr/bin/env bash
# Runs every libFuzzer target in a folder for the given number of seconds, one after another.
# Each target starts from a fresh corpus folder holding a copy of its seeds
# (tests/fuzz/corpus/<target>/) and uses its dictionary (tests/fuzz/dict/<target>.dict) and its
# options (tests/fuzz/options/<target>.options, libFuzzer flags one a line, such as the longest
# input: without it the length stays at the longest seed) when there are; the committed seeds
# are never written to.
set -euo pipefail
folder=$1
seconds=${2:-60}
root="$(cd "$(dirname "$0")/.." && pwd)"
fuzz_root="$root/tests/fuzz"
# Leaks inside system libraries (fontconfig, Qt's plugins) are not the program's.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp:print_suppressions=0}
# Undefined behaviour ends the run like a crash, so that the fuzzer keeps the input.
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
shopt -s nullglob
targets=("$folder"/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then
  echo "no fuzz targets in $folder"
  exit 0
fi
for target in "${targets[@]}"; do
  name=$(basename "$target")
  corpus=$(mktemp -d "/tmp/orvel-$name.XXXXXX")
  seeds="$fuzz_root/corpus/$name"
  options=(-max_total_time="$seconds" -print_final_stats=0 -artifact_prefix="$corpus.")
  if [ -d "$seeds" ]; then
    cp -- "$seeds"/* "$corpus"/
  else
    echo "note: $name has no seeds in $seeds"
  fi
  if [ -f "$fuzz_root/dict/$name.dict" ]; then
    options+=(-dict="$fuzz_root/dict/$name.dict")
  fi
  if [ -f "$fuzz_root/options/$name.options" ]; then
    mapfile -t extra < <(grep -v '^#' "$fuzz_root/options/$name.options")
    options+=("${extra[@]}")
  fi
  echo "fuzzing $name for ${seconds}s"
  if ! "$target" "${options[@]}" "$corpus" >"$corpus.log" 2>&1; then
    tail -n 60 "$corpus.log"
    echo "fuzz target $name failed; the input is kept as $corpus.crash-* (or leak-*, timeout-*)"
    exit 1
  fi
  grep -E '^#[0-9]+' "$corpus.log" | tail -n 1 || tail -n 1 "$corpus.log"
  rm -rf "$corpus" "$corpus.log"
done
