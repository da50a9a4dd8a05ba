#!/usr/bin/env bash
# The host thread's CPU a cycle measured on the trainer itself (fmgshost, the
# A330/A340 edition), as a trainee runs it: a lesson saved at 1500 ft in the
# climb-out over the dense region of 1 000 000 records (world_bench lesson),
# both NDs ARC 320 NM, both sides (pilot=3), restored in the run folder that
# scripts/run-sim.sh makes, on a display (DISPLAY's, else an Xvfb of this
# script's own with a window manager), cycles paced at the host's period.
# A preloaded library (trainer/cycle_cpu.c) times the main thread's CPU
# between its cycle sleeps.
#   bench/trainer-cycle.sh [build folder (build/bench)] [cycles (600)]
# Prints "trainer host cycle: cycles N median M ms p99 P ms max X ms over5 K"
# with the load beside it. Leaves the run folder's FMGS.INI set for it
# (pilot=3, the dense database, the lesson's folder).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-build/bench}" && pwd)
cycles=${2:-600}
bin=$build/bin
world=$(ls "$build"/bench/world_bench 2>/dev/null || ls "$build"/bin/world_bench 2>/dev/null || true)
if [ -z "$world" ] || [ ! -x "$bin/fmgshost" ]; then
  echo "trainer-cycle: build world_bench and fmgshost in $build first (make bench)" >&2
  exit 1
fi
work=$build/trainer-cycle
mkdir -p "$work"
cc -O2 -shared -fPIC "$here/bench/trainer/cycle_cpu.c" -o "$work/cycle_cpu.so" -ldl

# The lesson, flown offscreen by the bench's windowed trainer (kept for the
# next runs; PX_NEW_LESSON=1 flies it again).
lesson=$work/lesson
if [ ! -f "$work/lesson.txt" ] || [ "${PX_NEW_LESSON:-0}" = 1 ] || [ "$world" -nt "$work/lesson.txt" ]; then
  rm -rf "$lesson" "$work/lesson.txt"
  QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME=$work/config "$world" lesson "$lesson" 1500 \
    >"$work/lesson.log" 2>&1 || { tail -5 "$work/lesson.log" >&2; exit 1; }
  grep '^lesson: saved' "$work/lesson.log" >"$work/lesson.txt"
fi
line=$(cat "$work/lesson.txt")
echo "$line"
db=$(echo "$line" | sed -n 's/.*, database \(.*\)$/\1/p')
[ -n "$db" ] || { echo "trainer-cycle: no lesson" >&2; exit 1; }

# The run folder, its settings set before run-sim.sh reads them.
run=$build/run
mkdir -p "$run"
ini=$run/FMGS.INI
cp "$here/data/FMGS330.INI" "$ini"
set_key() {  # section key value: the key's first line in the section rewritten
  S=$1 K=$2 V=$3 awk '
    { line = $0; sub(/\r$/, "", line) }
    line ~ /^[ \t]*\[/ { t = line; gsub(/[][ \t]/, "", t); in_s = tolower(t) == tolower(ENVIRON["S"]) }
    in_s && !done && index(line, "=") > 0 {
      k = substr(line, 1, index(line, "=") - 1); gsub(/^[ \t]+|[ \t]+$/, "", k)
      if (tolower(k) == tolower(ENVIRON["K"])) { print ENVIRON["K"] "=" ENVIRON["V"]; done = 1; next }
    }
    { print }
    END { if (!done) exit 1 }' "$ini" >"$ini.new" && mv "$ini.new" "$ini"
}
set_key FMGS pilot 3
set_key FMGS memodir "$lesson"
set_key DATABASE nombase1 "$db"
touch "$ini"
QT_QPA_PLATFORM=offscreen "$here/scripts/run-sim.sh" "$build" --cycles 1 --no-save --quiet >"$work/setup.log" 2>&1 ||
  { cat "$work/setup.log" >&2; exit 1; }

# The display.
xvfb=
if [ -z "${DISPLAY:-}" ]; then
  command -v Xvfb >/dev/null || { echo "trainer-cycle: no DISPLAY and no Xvfb" >&2; exit 1; }
  exec 3< <(Xvfb -displayfd 1 -screen 0 1920x1200x24 -nolisten tcp 2>/dev/null & echo "pid $!")
  read -r _ xvfb <&3
  read -r number <&3
  export DISPLAY=:$number
  wm=$(command -v openbox || command -v twm || command -v fluxbox || true)
  [ -n "$wm" ] && { "$wm" >/dev/null 2>&1 & wmpid=$!; sleep 0.5; }
fi
cleanup() {
  [ -n "${wmpid:-}" ] && kill "$wmpid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

out=$work/cycle.txt
rm -f "$out"
load=$(cut -d' ' -f1-3 /proc/loadavg)
XDG_CONFIG_HOME=$work/config PX_CYCLE_CPU_OUT=$out PX_CYCLE_CPU_ALL=$work/cycles.txt \
  LD_PRELOAD=$work/cycle_cpu.so "$bin/fmgshost" --root "$run" --restore --no-save --quiet --cycles "$cycles" \
  >"$work/run.log" 2>&1 || { tail -20 "$work/run.log" >&2; exit 1; }
grep -q "State restored\." "$run/FMGS.EVT" || { echo "trainer-cycle: the lesson was not restored" >&2; exit 1; }
echo "trainer host cycle: $(cat "$out") (DISPLAY $DISPLAY; load before $load, after $(cut -d' ' -f1-3 /proc/loadavg))"
