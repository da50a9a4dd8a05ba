#!/usr/bin/env bash
# Regenerates the seed corpora: fuzz/corpus/<harness>/seed-* (files made by
# the project's own writers) and edge-* (boundary cases). The finding-* files
# (inputs that once found a fault) are never touched.
#
#   bash fuzz/make-seeds.sh [BUILD_DIR]     (default build/asan)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/asan}
cmake --build "$build" -j 4 --target fuzz_seeds fuzz_seeds_a320
find fuzz/corpus -type f \( -name 'seed-*' -o -name 'edge-*' \) -delete 2>/dev/null || true
ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/fuzz_seeds" fuzz/corpus .
ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/fuzz_seeds_a320" fuzz/corpus
for d in fuzz/corpus/*/; do
  printf '%-18s %3d files\n' "$(basename "$d")" "$(find "$d" -type f | wc -l)"
done
