#!/usr/bin/env bash
# make fuzz: builds the harnesses with clang's libFuzzer (build/fuzz) and runs
# each for FUZZ_SECONDS (default 60), FUZZ_JOBS at a time (default: the
# machine's cores). Prints per harness the executions, the coverage and any
# finding with its reproducer file; exits 1 when there is a finding.
#
#   FUZZ_SECONDS=60 FUZZ_JOBS=8 FUZZ_HARNESSES="profile statefile" bash fuzz/run-fuzz.sh
#
# Every harness the build makes runs (the list the build writes,
# build/fuzz/fuzz/harnesses.txt: name, harness source, corpus folder; a
# second edition's harness reads its own corpus folder where it has one,
# else its harness's). Each reads that checked-in corpus fuzz/corpus/<folder>/
# (less the files of fuzz/awaiting-mends.txt unless FUZZ_PENDING=1) and grows
# a working corpus in build/fuzz/corpus/<name>/ (kept between runs); findings
# are written to build/fuzz/findings/<name>/, logs to build/fuzz/logs/. The
# closing table shows every harness run, its invariant read from the
# harness's own source; exit 1 when a harness found a fault or did not run,
# 0 otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
# Absolute paths: some harnesses change the current folder.
build=$root/build/fuzz
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-$(nproc)}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPX_TESTS=OFF -DPX_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target fuzz_all

list="$build/fuzz/harnesses.txt"
# name -> its harness source and its corpus folder
harness_of() { awk -v n="$1" '$1 == n { print $2 }' "$list"; }
corpus_of() { awk -v n="$1" '$1 == n { print $3 }' "$list"; }
harnesses=${FUZZ_HARNESSES:-$(awk 'NF == 3 { print $1 }' "$list")}
mkdir -p "$build/logs"
run_one() {
  local h=$1
  local work="$build/corpus/$h" found="$build/findings/$h" seeds="$build/seeds/$h"
  local corpus
  corpus=$(corpus_of "$h")
  rm -f "$build/logs/$h.log"
  [ -n "$corpus" ] || return 0
  mkdir -p "$work" "$found"
  # The checked-in corpus, less the inputs that await their mends (unless
  # FUZZ_PENDING=1): those would stop the run at its first input.
  rm -rf "$seeds"
  mkdir -p "$seeds"
  cp "$root/fuzz/corpus/$corpus/"* "$seeds/"
  if [ "${FUZZ_PENDING:-0}" != 1 ]; then
    sed -n "s|^$corpus/||p" "$root/fuzz/awaiting-mends.txt" | while read -r f; do rm -f "$seeds/$f"; done
  fi
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$build/fuzz/fuzz_$h" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$found/" "$work" "$seeds" \
    >"$build/logs/$h.log" 2>&1 || true
}
export -f run_one corpus_of
# The harnesses' scratch files go to memory when the machine has a tmpfs,
# into one folder of this run that goes at the end (a harness stopped by a
# finding leaves its own behind).
tmpbase=${TMPDIR:-/tmp}
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  tmpbase=/dev/shm
fi
TMPDIR=$(mktemp -d "$tmpbase/pxfuzz-run.XXXXXX")
export TMPDIR
trap 'rm -rf "$TMPDIR"' EXIT
export root build seconds list
echo "Fuzzing $(echo $harnesses | wc -w) harnesses for ${seconds} s each, $jobs at a time"
printf '%s\n' $harnesses | xargs -P "$jobs" -I{} bash -c 'run_one {} 2>/dev/null'

status=0
printf '\n%-20s %12s %8s %8s  %-8s %s\n' harness executions coverage corpus result invariant
for h in $harnesses; do
  log="$build/logs/$h.log"
  execs= cov= finding= corpus=0
  if [ -f "$log" ]; then
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$( (grep -o 'cov: [0-9]*' "$log" || true) | tail -1 | cut -d' ' -f2)
    finding=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | head -1)
  fi
  [ -d "$build/corpus/$h" ] && corpus=$(find "$build/corpus/$h" -type f | wc -l)
  source=$(harness_of "$h")
  if [ -z "$source" ]; then
    result="not a harness of this build"
    status=1
  elif [ -n "$finding" ]; then
    result="FINDING $finding (log $log)"
    status=1
  elif ! grep -qs '^stat::number_of_executed_units' "$log"; then
    result="did not run (log $log)"
    status=1
  else
    result=ok
  fi
  # the invariant the harness checks, from its "// Invariant:" line (or that
  # of the harness source it includes, for another edition's build of it)
  invariant=
  if [ -n "$source" ]; then
    file="fuzz/harnesses/$source.cpp"
    invariant=$(sed -n 's|^// Invariant: *||p' "$file" | head -1)
    included=$(sed -n 's|^#include "\([a-z0-9_]*\.cpp\)"$|\1|p' "$file" | head -1)
    if [ -z "$invariant" ] && [ -n "$included" ]; then
      invariant=$(sed -n 's|^// Invariant: *||p' "fuzz/harnesses/$included" | head -1)
    fi
  fi
  if [ "$result" = ok ]; then
    printf '%-20s %12s %8s %8s  %-8s %s\n' "$h" "${execs:--}" "${cov:--}" "$corpus" ok "$invariant"
  else
    printf '%-20s %12s %8s %8s  %s\n' "$h" "${execs:--}" "${cov:--}" "$corpus" "${result#$root/}"
  fi
done
exit $status
