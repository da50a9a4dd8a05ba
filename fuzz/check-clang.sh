#!/usr/bin/env bash
# CI's check that the harnesses of make fuzz still build with clang, without
# building them: configures the fuzz tree (build/fuzz-check, clang,
# -DPX_FUZZ=ON) and has clang check every harness source with what it
# includes (-fsyntax-only, with the flags make fuzz compiles it with, less
# optimisation, debug information and sanitizers), once per harness target
# (a second edition's target of a harness too). Exit 1 with clang's messages
# when one is refused.
#
# The libraries' own sources are left out: checking all of the tree this way
# costs some twenty CPU minutes, the harnesses with their headers about one.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$root/build/fuzz-check

bash scripts/install-deps.sh fuzz >/dev/null
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPX_TESTS=OFF -DPX_FUZZ=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null

python3 - "$build/compile_commands.json" "$root/fuzz/harnesses/" "${JOBS:-$(nproc)}" <<'PY'
import concurrent.futures, json, shlex, subprocess, sys
commands, harnesses, jobs = sys.argv[1], sys.argv[2], int(sys.argv[3])
checks = []
for c in json.load(open(commands)):
    if not c["file"].startswith(harnesses):
        continue
    args, skip = [], False
    for a in shlex.split(c["command"]):
        if skip:
            skip = False
        elif a == "-o":
            skip = True
        elif a not in ("-c", "-g") and not a.startswith(("-O", "-fsanitize")):
            args.append(a)
    checks.append((c["directory"], args + ["-fsyntax-only"], c["file"]))
if not checks:
    sys.exit("fuzz check: no harness in " + commands)
def run(check):
    folder, args, source = check
    r = subprocess.run(args, cwd=folder, capture_output=True, text=True)
    return source, r.returncode, r.stderr
refused = 0
with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
    for source, rc, err in pool.map(run, checks):
        if rc != 0:
            refused += 1
            print(err, end="")
if refused:
    sys.exit("fuzz check: clang refuses %d of %d harness sources of make fuzz" % (refused, len(checks)))
print("fuzz check: %d harness sources pass clang" % len(checks))
PY
