#!/usr/bin/env bash
# Runs the simulator from a release build folder: makes the run folder (its
# FMGS.INI from data/, one folder per module library of the edition, as the
# installation layout has them, the sample listing converted into NAVDB/),
# then starts fmgshost on it.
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
ini=$run/FMGS.INI
# The settings: the sample, unless the run folder holds a newer edited copy.
if [ ! -f "$ini" ] || [ "$sample" -nt "$ini" ]; then
  cp "$sample" "$ini"
fi

# The INI file as the profile layer reads it: section and key names without
# regard to case, blanks trimmed, first match wins, CRLF or LF lines.
ini_get() {  # file section key -> value (nothing when missing)
  S=$2 K=$3 awk '
    { line = $0; sub(/\r$/, "", line) }
    line ~ /^[ \t]*\[/ {
      t = line; sub(/^[ \t]*\[/, "", t); sub(/\].*$/, "", t)
      gsub(/^[ \t]+|[ \t]+$/, "", t); in_s = tolower(t) == tolower(ENVIRON["S"]); next
    }
    in_s && (i = index(line, "=")) > 0 {
      k = substr(line, 1, i - 1); gsub(/^[ \t]+|[ \t]+$/, "", k)
      if (tolower(k) == tolower(ENVIRON["K"])) {
        v = substr(line, i + 1); gsub(/^[ \t]+|[ \t]+$/, "", v); print v; exit
      }
    }' "$1"
}
# Sets a key: its first line in the section is rewritten (its line end kept);
# a missing key goes to the end of its section, a missing section to the end.
ini_set() {  # file section key value
  local tmp
  tmp=$(mktemp "$1.XXXXXX")
  S=$2 K=$3 V=$4 awk '
    function put() { print ENVIRON["K"] "=" ENVIRON["V"] eol; done = 1 }
    { line = $0; cr = sub(/\r$/, "", line); eol = cr ? "\r" : "" }
    line ~ /^[ \t]*\[/ {
      if (in_s && !done) put()
      for (j = 0; j < nb; ++j) print blank[j]; nb = 0
      t = line; sub(/^[ \t]*\[/, "", t); sub(/\].*$/, "", t)
      gsub(/^[ \t]+|[ \t]+$/, "", t); in_s = tolower(t) == tolower(ENVIRON["S"]) && !done
      print; next
    }
    in_s && !done && (i = index(line, "=")) > 0 {
      k = substr(line, 1, i - 1); gsub(/^[ \t]+|[ \t]+$/, "", k)
      if (tolower(k) == tolower(ENVIRON["K"])) { for (j = 0; j < nb; ++j) print blank[j]; nb = 0; put(); next }
    }
    in_s && line ~ /^[ \t]*$/ { blank[nb++] = $0; next }
    { for (j = 0; j < nb; ++j) print blank[j]; nb = 0; print }
    END {
      if (in_s && !done) put()
      for (j = 0; j < nb; ++j) print blank[j]
      if (!done) { print "[" ENVIRON["S"] "]" eol; put() }
    }' "$1" >"$tmp" && cat "$tmp" >"$1"
  rm -f "$tmp"
}
# A module line of [MODULES] enabled ("on": ";NAME=path" becomes
# "NAME=path") or left as a comment ("off": the reverse), where the other
# finds it again.
ini_set_module() {  # file name on|off
  local tmp
  tmp=$(mktemp "$1.XXXXXX")
  N=$2 ON=$3 awk '
    { line = $0; sub(/\r$/, "", line) }
    line ~ /^[ \t]*\[/ {
      t = line; sub(/^[ \t]*\[/, "", t); sub(/\].*$/, "", t)
      gsub(/^[ \t]+|[ \t]+$/, "", t); in_s = tolower(t) == "modules"
    }
    in_s && (i = index(line, "=")) > 0 {
      k = substr(line, 1, i - 1); commented = k ~ /^[ \t]*;/; sub(/^[ \t]*;/, "", k)
      gsub(/^[ \t]+|[ \t]+$/, "", k)
      if (tolower(k) == tolower(ENVIRON["N"])) {
        if (ENVIRON["ON"] == "on" && commented && !done) { sub(/^[ \t]*;[ \t]*/, ""); done = 1 }
        else if (ENVIRON["ON"] == "off" && !commented) sub(/^[ \t]*/, ";")
      }
    }
    { print }' "$1" >"$tmp" && cat "$tmp" >"$1"
  rm -f "$tmp"
}
# The sound stand-in and its sounds, where the host services load them
# (MCI/MCI.so, MCI/sound/). An older run folder may hold them as a link to
# the MCI folder of build/run or as files of its own: replaced by links.
if [ -L "$run/MCI" ]; then rm -f "$run/MCI"; fi
if [ -e "$build/lib/MCI.so" ]; then
  mkdir -p "$run/MCI"
  ln -sfn "$build/lib/MCI.so" "$run/MCI/MCI.so"
  if [ -d "$build/data/sound" ]; then
    [ -L "$run/MCI/sound" ] || rm -rf "$run/MCI/sound"
    ln -sfn "$build/data/sound" "$run/MCI/sound"
  fi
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

# The sample navigation database: the sample listing of data/ converted into
# NAVDB (again when the listing or the converter is newer), and named the
# active database when the settings name none. It is named inside the run
# folder (the host program runs there), so that the folder runs wherever it
# is copied; a sample database named in full by the folder a copy came from,
# gone since, is named again.
navdb=$run/NAVDB
converter=$build/bin/px-navconv
listing=$here/data/navlisting-sample.txt
if [ -x "$converter" ]; then
  if [ ! -f "$navdb/FMGS.GRD" ] || [ "$converter" -nt "$navdb/FMGS.GRD" ] ||
     [ "$listing" -nt "$navdb/FMGS.GRD" ]; then
    "$converter" "$listing" "$navdb"
  fi
  active=$(ini_get "$ini" DATABASE nombase1)
  gone=
  case "$active" in
    "$run"/*) ;;
    /*/NAVDB|/*/NAVDB/) [ -e "$active" ] || gone=" (was $active, no longer there)" ;;
  esac
  if [ -z "$active" ] || [ "$active" = None ] || [ -n "$gone" ]; then
    ini_set "$ini" DATABASE nombase1 NAVDB
    echo "FMGS.INI: [DATABASE] nombase1=NAVDB$gone"
  fi
else
  echo "No sample navigation database: $converter is not built." >&2
fi

# The MCDU drivers, one file per MCDU side, where the MCDU looks for its
# virtual driver: the window drivers when built (a window per MCDU, offscreen
# without a display), else the headless ones.
drivers=$build/$edition/mcdu_window
[ -e "$drivers/MCDU_V.so" ] || drivers=$build/$edition/mcdu_v
windows=0
if [ -e "$drivers/MCDU_V.so" ]; then
  mkdir -p "$run/MCDU/MCDU_V"
  for drv in MCDU_V MCDU_V2; do
    ln -sfn "$drivers/$drv.so" "$run/MCDU/MCDU_V/$drv.so"
  done
  [ "$drivers" = "$build/$edition/mcdu_window" ] && windows=1
fi

# The MCDU's page files, generated by the build: copied, never linked (the
# MCDU rewrites the list and writes a .BIN beside each page at its first
# start), again whenever the generated ones are newer.
pagefolder=A330A340
[ "$edition" = a320 ] && pagefolder=A320S
pages=$build/data/MCDU/$pagefolder
if [ -f "$pages/$pagefolder.INI" ]; then
  dest=$run/MCDU/$pagefolder
  if [ ! -f "$dest/$pagefolder.INI" ] || [ -n "$(find "$pages" -newer "$dest/$pagefolder.INI" -print -quit)" ]; then
    mkdir -p "$dest"
    rm -f "$dest"/*.BIN
    cp "$pages"/*.INI "$dest"/
  fi
fi

# The ND display drivers, one file per ND side, where ND looks for its
# driver: the Qt drivers when built (a window per ND side beside its MCDU, or
# PNG files by [ND_WIN]), else the capturing ones.
nd_drivers=$build/$edition/nd_window
[ -e "$nd_drivers/ND_WIN.so" ] || nd_drivers=$build/$edition/nd_win
if [ -e "$nd_drivers/ND_WIN.so" ]; then
  mkdir -p "$run/ND/ND_WIN"
  for drv in ND_WIN ND_WIN2; do
    ln -sfn "$nd_drivers/$drv.so" "$run/ND/ND_WIN/$drv.so"
  done
fi

# The stand-ins' window drivers, each where its stand-in looks for it: the
# FCU with both EFIS panels, the thrust levers, the PFD's flight-mode strip.
# They are windows too, with or without the MCDU's.
panels=$build/$edition/panels
for drv in FCU/FCU_V/FCU_V MANETTES/MANET_V/MANET_V PFD/PFD_WIN/PFD_WIN; do
  if [ -e "$panels/$(basename "$drv").so" ]; then
    mkdir -p "$run/$(dirname "$drv")"
    ln -sfn "$panels/$(basename "$drv").so" "$run/$drv.so"
    windows=1
  fi
done

# MCDU, PLANNER, DATABASE, STEERER and ND bind one another and the modules listed before
# them: their lines, left as comments, are enabled together once each one's
# files are there and every module each binds is listed and there, or is one
# of them; a module that is missing is not loaded, and one that cannot bind
# would stop the run.
lib_of() {  # [MODULES] path in the Windows form -> library under the run folder
  local p=${1//\\//}
  p=${p#/}
  echo "$run/${p%.[Dd][Ll][Ll]}.so"
}
module_ready() {  # name: listed in [MODULES] (not as a comment) and its library there
  local path
  path=$(ini_get "$ini" MODULES "$1")
  [ -n "$path" ] && [ -e "$(lib_of "$path")" ]
}
files_there() {  # name: the module's library and the files it loads at start
  case "$1" in
    DATABASE) [ -e "$run/DATABASE/DATABASE.so" ] && [ -e "$run/DATABASE/Tabulon/Tabulon.so" ] ;;
    MCDU) [ -e "$run/MCDU/MCDU.so" ] && [ -e "$run/MCDU/MCDU_V/MCDU_V.so" ] ;;
    ND) [ -e "$run/ND/ND.so" ] && [ -e "$run/ND/ND_WIN/ND_WIN.so" ] ;;
    *) [ -e "$run/$1/$1.so" ] ;;
  esac
}
# STEERER joins that group: it binds MCDU and PLANNER, and they bind it.
binds_of() {
  case "$edition:$1" in
    a320:MCDU) echo FCU MANETTES ND MODELAV DATABASE STEERER RADIONAV PLANNER COMPUTE ;;
    *:MCDU) echo FCU MANETTES ND MODELAV DATABASE STEERER RADIONAV PLANNER COMPUTE IHM ;;
    *:PLANNER) echo MCDU FCU MANETTES ND MODELAV DATABASE STEERER RADIONAV COMPUTE ;;
    a320:DATABASE) echo MCDU MODELAV RADIONAV PLANNER COMPUTE ;;
    *:DATABASE) echo MCDU MODELAV STEERER RADIONAV PLANNER COMPUTE ;;
    *:STEERER) echo MCDU FCU MANETTES PFD ND MODELAV RADIONAV PLANNER COMPUTE IHM ;;
    a320:ND) echo MCDU FCU MODELAV DATABASE STEERER RADIONAV PLANNER COMPUTE ;;
    *:ND) echo MCDU FCU MANETTES MODELAV DATABASE STEERER RADIONAV PLANNER COMPUTE ;;
  esac
}
group=()
for m in MCDU PLANNER DATABASE STEERER ND; do
  [ -z "$(ini_get "$ini" MODULES "$m")" ] && files_there "$m" && group+=("$m")
done
# Drops a member that binds a module neither ready nor in the group, until
# nothing changes.
changed=1
while [ $changed -eq 1 ] && [ ${#group[@]} -gt 0 ]; do
  changed=0
  for m in "${group[@]}"; do
    for b in $(binds_of "$m"); do
      if ! module_ready "$b" && [[ " ${group[*]} " != *" $b "* ]]; then
        echo "$m is built but left out: it binds $b, not there yet."
        group=("${group[@]/$m}")
        read -r -a group <<<"${group[*]}"
        changed=1
        break 2
      fi
    done
  done
done
for m in "${group[@]}"; do
  ini_set_module "$ini" "$m" on
  echo "FMGS.INI: $m enabled in [MODULES]"
done
# Both sides when the settings say two pilots ([FMGS] pilot=3): the second
# MCDU joins the first, so that each side has its MCDU beside its ND. One
# side again (pilot set back to 1 or 2): the second MCDU leaves, else it
# would still load and a lesson saved on one side would lack its file.
pilot=$(ini_get "$ini" FMGS pilot)
if [ "$pilot" = 3 ] && [ -z "$(ini_get "$ini" MODULES MCDU2)" ] &&
   module_ready MCDU && [ -e "$run/MCDU2/MCDU2.so" ] && [ -e "$run/MCDU/MCDU_V/MCDU_V2.so" ]; then
  ini_set_module "$ini" MCDU2 on
  echo "FMGS.INI: MCDU2 enabled in [MODULES] (pilot=3, both sides)"
elif [ "$pilot" != 3 ] && [ -n "$(ini_get "$ini" MODULES MCDU2)" ]; then
  ini_set_module "$ini" MCDU2 off
  echo "FMGS.INI: MCDU2 left out of [MODULES] (pilot=${pilot:-1}, one side)"
fi
# With the windows on a display, the run goes on until stopped (Ctrl-C ends
# it with its save); without one it runs the settings' cycles offscreen.
# The display as the windows' platform rule sees it; cycles given on the
# command line win. A display named counts, whether or not it answers: the
# host program says that one which does not cannot be opened and runs
# nothing, where the settings' cycles would have run unseen and saved over
# the lesson. Only no display named (or QT_QPA_PLATFORM=offscreen) runs
# offscreen.
cycles=()
shown=0
case "${QT_QPA_PLATFORM:-}" in
  offscreen*|minimal*) ;;
  "") [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] && shown=1 ;;
  *) shown=1 ;;
esac
if [ $windows -eq 1 ] && [ $shown -eq 1 ] && [[ " $* " != *" --cycles "* ]]; then
  echo "Windows on the display: running until stopped (Ctrl-C)."
  cycles=(--cycles 0)
fi
exec "$host" --root "$run" "${cycles[@]}" "$@"
