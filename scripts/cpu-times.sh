# Sourced: px_cpu_mark NAME records the CPU seconds (user + system) that this
# shell's finished children have used so far; px_cpu_since NAME sets
# PX_CPU_SPENT to those used since the mark. `times` must run in this shell itself: in a subshell
# (a command substitution) it would count only that subshell's children.
px_cpu_read() {  # sets PX_CPU_NOW
  local f
  f=$(mktemp)
  times >"$f"
  PX_CPU_NOW=$(awk 'NR == 2 {
    t = 0
    for (i = 1; i <= 2; ++i) { split($i, p, "m"); sub(/s$/, "", p[2]); t += p[1] * 60 + p[2] }
    printf "%.1f\n", t }' "$f")
  rm -f "$f"
}
px_cpu_mark() { px_cpu_read; printf -v "PX_CPU_MARK_$1" '%s' "$PX_CPU_NOW"; }
px_cpu_since() {
  local var="PX_CPU_MARK_$1"
  px_cpu_read
  PX_CPU_SPENT=$(awk -v a="${!var}" -v b="$PX_CPU_NOW" 'BEGIN { printf "%.1f", b - a }')
}
