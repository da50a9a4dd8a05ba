#!/usr/bin/env bash
# scripts/run-sim.sh and the settings' [FMGS] pilot: pilot=3 enables the
# second MCDU in the run folder's [MODULES], and pilot set back to 1 (or 2)
# leaves it out again, so that the host loads one MCDU, as a lesson saved on
# one side expects. Both editions. The tree holds the edition's libraries as
# empty files and a host program that reports the [MODULES] lines it would
# load: what run-sim.sh decides is all that is tried here.
#   run_sim_pilot_test.sh <source tree>
set -u
src=${1:?source tree}
fails=0
fail() { echo "FAILED: $*"; fails=$((fails + 1)); }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

for edition in a330 a320; do
  tree=$tmp/$edition
  mkdir -p "$tree/bin" "$tree/lib" "$tree/$edition/mcdu_v" "$tree/$edition/nd_win"
  hostname=fmgshost
  [ "$edition" = a320 ] && hostname=fmgshost_a320
  # The host: the module lines it would load, one a line.
  cat >"$tree/bin/$hostname" <<'HOST'
#!/usr/bin/env bash
while [ $# -gt 0 ]; do [ "$1" = --root ] && root=$2; shift; done
awk '{ sub(/\r$/, "") } /^[ \t]*\[/ { s = tolower($0) ~ /^[ \t]*\[modules\]/; next }
     s && /^[ \t]*[^;].*=/ { sub(/=.*/, ""); gsub(/[ \t]/, ""); print "loads " $0 }' "$root/FMGS.INI"
HOST
  chmod +x "$tree/bin/$hostname"
  for m in COMPUTE MODELAV FCU MANETTES PFD RADIONAV IHM STEERER ND MCDU MCDU2 PLANNER DATABASE; do
    : >"$tree/$edition/$m.so"
  done
  : >"$tree/lib/Tabulon.so"
  for d in MCDU_V MCDU_V2; do : >"$tree/$edition/mcdu_v/$d.so"; done
  for d in ND_WIN ND_WIN2; do : >"$tree/$edition/nd_win/$d.so"; done
  run=$tree/run
  [ "$edition" = a320 ] && run=$tree/run320
  run_sim() {
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen PX_EDITION=$edition \
      bash "$src/scripts/run-sim.sh" "$tree" --cycles 1 2>&1
  }
  set_pilot() {  # the run folder's pilot= line, as a user edits it
    sed -i "s/^pilot=.*/pilot=$1/" "$run/FMGS.INI"
    touch -d '+1 minute' "$run/FMGS.INI"  # an edited copy, newer than the sample
  }

  out=$(run_sim)
  grep -qx "loads MCDU" <<<"$out" || fail "$edition: the first run loads no MCDU: $out"
  grep -qx "loads MCDU2" <<<"$out" && fail "$edition: pilot=1 loads MCDU2: $out"

  set_pilot 3
  out=$(run_sim)
  grep -q "MCDU2 enabled in \[MODULES\] (pilot=3" <<<"$out" || fail "$edition: pilot=3 said nothing: $out"
  grep -qx "loads MCDU2" <<<"$out" || fail "$edition: pilot=3 loads no MCDU2: $out"

  for back in 1 2; do
    set_pilot $back
    out=$(run_sim)
    grep -qx "loads MCDU2" <<<"$out" && fail "$edition: pilot set back to $back still loads MCDU2: $out"
    grep -qx "loads MCDU" <<<"$out" || fail "$edition: pilot=$back loads no MCDU: $out"
    grep -q "MCDU2 left out of \[MODULES\] (pilot=$back, one side)" <<<"$out" ||
      fail "$edition: pilot set back to $back said nothing: $out"
    grep -q "^;MCDU2=" "$run/FMGS.INI" || fail "$edition: the MCDU2 line is gone from FMGS.INI"
    [ $back = 2 ] && break
    # and both sides again
    set_pilot 3
    out=$(run_sim)
    grep -qx "loads MCDU2" <<<"$out" || fail "$edition: pilot=3 again loads no MCDU2: $out"
  done
  # A second run on one side changes nothing more.
  before=$(cat "$run/FMGS.INI")
  out=$(run_sim)
  grep -q "MCDU2" <<<"$out" && fail "$edition: a second run on one side: $out"
  [ "$before" = "$(cat "$run/FMGS.INI")" ] || fail "$edition: a second run on one side changed FMGS.INI"
done

[ $fails -eq 0 ] && echo "run-sim pilot settings: all passed"
exit $((fails > 0))
