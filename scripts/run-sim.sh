#!/usr/bin/env bash
# Runs the simulator's main job from a release build folder.
set -euo pipefail
build=${1:-build/release}
run=$build/run
mkdir -p "$run"
if [ -x "$build/bin/fmgshost" ]; then
  exec "$build/bin/fmgshost" --root "$run" "${@:2}"
fi
echo "Nothing to run yet: the host program is not built." >&2
exit 1
