#!/usr/bin/env bash
# Checks, cheaply, that the benchmark tree (make bench: Release, -O3) still
# compiles, after the test tree was built (make build-test). The test tree
# compiles the same sources at -O0; what only the optimized compile reports
# as an error is the printf-family checks that follow values through the
# optimizer (-Werror=format: format-truncation, format-overflow). So this
# compiles, with the benchmark tree's own commands, the translation units
# that meet a call of snprintf, sprintf, vsnprintf or vsprintf in their
# source or in a header of the project they include (as the test tree's
# dependency lists tell), and the benchmark programs' own sources, which no
# other tree compiles.
#   bash scripts/check-bench-build.sh [test-tree] [check-tree] [jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
tests=${1:-build/asan}
build=${2:-build/bench-check}
jobs=${3:-$(nproc)}

[ -f "$tests/build.ninja" ] || { echo "check-bench-build: build $tests first (make build-test)" >&2; exit 1; }
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPX_TESTS=OFF -DPX_BENCH=ON >/dev/null

# The project's files that hold such a call, as absolute paths.
calls=$(git ls-files '*.h' '*.hpp' '*.cpp' '*.c' | xargs grep -lE '\bv?sn?printf[[:space:]]*\(' |
  sed "s#^#$root/#" || true)

# Objects of the test tree whose dependencies include one of them (paths
# in the lists are relative to the tree or absolute).
testsAbs=$(cd "$tests" && pwd)
mapfile -t wanted < <(ninja -C "$tests" -t deps | awk -v dir="$testsAbs" '
  function abs(p,   n, i, k, part, out) {
    if (substr(p, 1, 1) != "/") p = dir "/" p
    n = split(p, part, "/"); k = 0
    for (i = 1; i <= n; ++i) {
      if (part[i] == "" || part[i] == ".") continue
      if (part[i] == "..") { if (k > 0) --k; continue }
      out[++k] = part[i]
    }
    p = ""
    for (i = 1; i <= k; ++i) p = p "/" out[i]
    return p
  }
  NR == FNR { call[$0] = 1; next }
  /^[^ ].*: #deps/ { obj = substr($1, 1, length($1) - 1); next }
  /^    / && obj != "" && (abs($1) in call) { print obj; obj = "" }
' <(printf '%s\n' "$calls") - | sort -u)

# The same objects in the benchmark tree, and the benchmark programs' own.
mapfile -t objects < <(ninja -C "$build" -t commands |
  sed -nE 's#.* -o ([^ ]+[.]o) -c ([^ ]+)$#\1 \2#p' |
  awk -v bench="$root/bench/" 'NR == FNR { want[$0] = 1; next }
    ($1 in want) || index($2, bench) == 1 { print $1 }' <(printf '%s\n' "${wanted[@]}") - | sort -u)
[ "${#objects[@]}" -gt 0 ] || { echo "check-bench-build: no object to compile" >&2; exit 1; }
echo "check-bench-build: compiling ${#objects[@]} translation units as the benchmark tree does"
ninja -C "$build" -j "$jobs" "${objects[@]}"
