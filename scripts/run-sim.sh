#!/usr/bin/env bash
# Runs the simulator from a release build folder: makes the run folder (its
# FMGS.INI from data/, one folder per module library of the edition, as the
# installation layout has them), then starts fmgshost on it.
#   scripts/run-sim.sh [build folder] [fmgshost options...]
#   PX_EDITION=a320 scripts/run-sim.sh      runs the A320 edition
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build/release}" && pwd)
shift || true
edition=${PX_EDITION:-a330}
case "$edition" in
  a330) run=$build/run; sample=$here/data/FMGS330.INI ;;
  a320) run=$build/run320; sample=$here/data/FMGS320.INI ;;
  *) echo "PX_EDITION must be a330 or a320" >&2; exit 2 ;;
esac
host=$build/bin/fmgshost
[ "$edition" = a320 ] && host=$build/bin/fmgshost_a320
if [ ! -x "$host" ]; then
  echo "Nothing to run yet: the host program is not built." >&2
  exit 1
fi
mkdir -p "$run"
# The settings: the sample, unless the run folder holds a newer edited copy.
if [ ! -f "$run/FMGS.INI" ] || [ "$sample" -nt "$run/FMGS.INI" ]; then
  cp "$sample" "$run/FMGS.INI"
fi
# The sound stand-in is built into build/run/MCI.
if [ "$run" != "$build/run" ] && [ -d "$build/run/MCI" ]; then
  ln -sfn "$build/run/MCI" "$run/MCI"
fi
# Every module library of the edition, in a folder of its own name.
for lib in "$build/$edition"/*.so; do
  [ -e "$lib" ] || continue
  name=$(basename "$lib" .so)
  [ "$name" = FMGSRUN ] && continue
  mkdir -p "$run/$name"
  ln -sfn "$lib" "$run/$name/$name.so"
done
# DATABASE loads its table library from its own folder.
if [ -e "$build/lib/Tabulon.so" ]; then
  mkdir -p "$run/DATABASE/Tabulon"
  ln -sfn "$build/lib/Tabulon.so" "$run/DATABASE/Tabulon/Tabulon.so"
fi
exec "$host" --root "$run" "$@"
