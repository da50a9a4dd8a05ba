#!/usr/bin/env bash
# What the builds cost: builds the sanitizer tree of `make test` from scratch
# (build/cost, no compiler cache), runs its tests, and builds what `make run`
# builds (build/cost-release); prints the CPU minutes of each and the 15
# most expensive build steps from the sanitizer tree's .ninja_log. Both trees
# are configured by the Makefile's own rules (build-test, build-release), so
# that the figures are those of the README commands.
#   scripts/build-cost.sh [jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/cpu-times.sh
jobs=${1:-$(nproc)}
export CCACHE_DISABLE=1
test_tree=build/cost
run_tree=build/cost-release
rm -rf "$test_tree" "$run_tree"

px_cpu_mark build
make --no-print-directory build-test TESTBUILD="$test_tree" JOBS="$jobs" >/dev/null
px_cpu_since build; build_cpu=$PX_CPU_SPENT

px_cpu_mark tests
(cd "$test_tree" && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 QT_QPA_PLATFORM=offscreen \
  ctest -j "$jobs" --timeout 600 >/dev/null) || echo "build-cost: some tests failed (see $test_tree)"
px_cpu_since tests; tests_cpu=$PX_CPU_SPENT

px_cpu_mark run
make --no-print-directory build-release RELEASE="$run_tree" JOBS="$jobs" >/dev/null
px_cpu_since run; run_cpu=$PX_CPU_SPENT

awk -v b="$build_cpu" -v t="$tests_cpu" -v r="$run_cpu" 'BEGIN {
  printf "make test: build %.1f + tests %.1f = %.1f CPU-minutes\n", b / 60, t / 60, (b + t) / 60
  printf "make run:  build %.1f CPU-minutes\n", r / 60 }'
echo "The 15 most expensive steps of the test build (seconds, on $jobs jobs):"
awk 'NR > 1 { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' "$test_tree/.ninja_log" | sort -rn | head -n 15 || true
