#!/usr/bin/env bash
# Shows that the user-actions fuzz target finds faults: each planted fault of
# tests/fuzz/mutants/*.patch is applied alone to a scratch copy of the tree, the target is built
# there and run from its seeds, less the seeds the patch names on its "Seeds-left-out:" line
# (they were written for that very fault), for up to the given time. A table follows: the fault,
# whether the target found it, after how long, and the message it stopped with. Exits 1 when a
# fault was not found: a check is missing.
#
#   tools/run-fuzz-mutants.sh [-j SLOTS] [-t SECONDS] [-b BUILD_JOBS] [-f FORKS] [PATCH...]
#
# A PATCH is a patch file or the name of one in tests/fuzz/mutants/ (without .patch); none: all.
#
# SLOTS scratch trees (default 3) each build and run one fault at a time, with FORKS fuzzing
# processes (default 1); a tree is kept between runs (under ${TMPDIR:-/tmp}) so that only the
# patched files are built again.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
slots=3
seconds=600
build_jobs=2
forks=1
while getopts "j:t:b:f:" option; do
  case $option in
    j) slots=$OPTARG ;;
    t) seconds=$OPTARG ;;
    b) build_jobs=$OPTARG ;;
    f) forks=$OPTARG ;;
    *) echo "usage: $0 [-j SLOTS] [-t SECONDS] [-b BUILD_JOBS] [-f FORKS] [PATCH...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
if [ $# -gt 0 ]; then
  patches=()
  for patch in "$@"; do
    [ -f "$patch" ] || patch="$root/tests/fuzz/mutants/${patch%.patch}.patch"
    [ -f "$patch" ] || { echo "$0: no planted fault $patch" >&2; exit 2; }
    patches+=("$patch")
  done
else
  patches=("$root"/tests/fuzz/mutants/*.patch)
fi
target=fuzz_playback_UserActionsFuzz
seeds="$root/tests/fuzz/corpus/$target"
scratch="${TMPDIR:-/tmp}/orvel-mutants-$(basename "$root")"
results="$scratch/results"
mkdir -p "$scratch"
rm -rf "$results"
mkdir -p "$results"
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tools/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
options=()
# Several processes: the first input that breaks a check ends the run, its log is printed.
[ "$forks" -gt 1 ] && options+=(-fork="$forks")
[ -f "$root/tests/fuzz/dict/$target.dict" ] && options+=(-dict="$root/tests/fuzz/dict/$target.dict")
if [ -f "$root/tests/fuzz/options/$target.options" ]; then
  mapfile -t extra < <(grep -v '^#' "$root/tests/fuzz/options/$target.options")
  options+=("${extra[@]}")
fi

# The tree of a slot: the repository's files as they are now. Only the files that differ from
# the tree's are copied, with a fresh time stamp, so that the build takes every change (a file
# edited before the slot's last build would otherwise keep its older stamp and be skipped). The
# files an earlier fault patched are copied anew too.
prepare_slot() {
  local slot=$1 tree="$scratch/slot$1/tree" build="$scratch/slot$1/build"
  mkdir -p "$tree"
  (cd "$root" && git ls-files -z) | while IFS= read -r -d '' file; do
    [ -f "$root/$file" ] || continue
    if ! cmp -s -- "$root/$file" "$tree/$file"; then
      mkdir -p -- "$(dirname -- "$tree/$file")"
      cp -- "$root/$file" "$tree/$file"
    fi
  done
  if [ -f "$scratch/slot$slot/patched" ]; then
    while read -r file; do
      [ -f "$root/$file" ] && cp -- "$root/$file" "$tree/$file"
    done < "$scratch/slot$slot/patched"
    rm -f "$scratch/slot$slot/patched"
  fi
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$tree" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DORVEL_FUZZ=ON -DORVEL_TESTS=OFF > "$scratch/slot$slot/configure.log" 2>&1
  fi
}

run_fault() {
  local slot=$1 patch=$2
  local name tree="$scratch/slot$1/tree" build="$scratch/slot$1/build" log corpus
  name=$(basename "$patch" .patch)
  log="$results/$name.log"
  # Put back what the fault before this one changed.
  if [ -f "$scratch/slot$slot/patched" ]; then
    while read -r file; do cp -- "$root/$file" "$tree/$file"; done < "$scratch/slot$slot/patched"
  fi
  sed -n 's|^+++ b/||p' "$patch" > "$scratch/slot$slot/patched"
  if ! (cd "$tree" && patch -p1 --quiet --no-backup-if-mismatch < "$patch") > "$log" 2>&1; then
    echo "$name|not applied|0|the patch does not apply" > "$results/$name.result"
    return
  fi
  if ! cmake --build "$build" -j "$build_jobs" --target "$target" >> "$log" 2>&1; then
    echo "$name|not built|0|see $log" > "$results/$name.result"
    return
  fi
  corpus=$(mktemp -d "$scratch/corpus.XXXXXX")
  cp -- "$seeds"/* "$corpus"/
  for seed in $(sed -n 's/^Seeds-left-out://p' "$patch"); do
    rm -f -- "$corpus/$seed"
  done
  local start end status=0 message
  start=$(date +%s)
  "$build/fuzz/$target" "${options[@]}" -max_total_time="$seconds" -print_final_stats=0 \
    -artifact_prefix="$results/$name." "$corpus" >> "$log" 2>&1 || status=$?
  end=$(date +%s)
  rm -rf "$corpus"
  if [ "$status" -eq 0 ]; then
    echo "$name|no|$((end - start))|" > "$results/$name.result"
  else
    message=$(grep -m1 -E '^broken: |ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error' "$log" | sed 's/^broken: //; s/|/\//g' || true)
    echo "$name|yes|$((end - start))|${message:-exit status $status}" > "$results/$name.result"
  fi
}

run_slot() {
  local slot=$1
  shift
  prepare_slot "$slot"
  for patch in "$@"; do
    run_fault "$slot" "$patch"
  done
}

echo "${#patches[@]} planted faults, $slots at a time with $forks fuzzing processes each, up to ${seconds}s each; scratch trees in $scratch"
pids=()
for ((slot = 0; slot < slots; ++slot)); do
  mine=()
  for ((i = slot; i < ${#patches[@]}; i += slots)); do
    mine+=("${patches[$i]}")
  done
  [ ${#mine[@]} -eq 0 ] && continue
  run_slot "$slot" "${mine[@]}" &
  pids+=($!)
done
for pid in "${pids[@]}"; do
  wait "$pid"
done

missed=0
printf '\n%-55s %-11s %7s  %s\n' "planted fault" "found" "time" "message"
for patch in "${patches[@]}"; do
  name=$(basename "$patch" .patch)
  if [ -f "$results/$name.result" ]; then
    IFS='|' read -r _ found secs message < "$results/$name.result"
  else
    found="no result"; secs=0; message=""
  fi
  [ "$found" = yes ] || missed=1
  printf '%-55s %-11s %6ss  %s\n' "$name" "$found" "$secs" "$message"
done
echo "logs and inputs: $results"
exit $missed
