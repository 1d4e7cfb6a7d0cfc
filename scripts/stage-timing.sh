# Sourced by the CI scripts. `stage NAME COMMAND...` runs COMMAND as one named
# stage and records its wall-clock and CPU time (user + system of everything it
# ran); `stage_table` prints the stages so far. Nested scripts append to the
# same record through TORVIK_STAGE_LOG, so one table covers the whole run.
if [ -z "${TORVIK_STAGE_LOG:-}" ]; then
  TORVIK_STAGE_LOG=$(mktemp "${TMPDIR:-/tmp}/torvik-stages.XXXXXX")
  export TORVIK_STAGE_LOG
  stage_owner=yes
fi

# CPU seconds of this shell's finished children (user + system).
stage_cpu() {
  awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.1f", ($14 + $15) / hz }' "/proc/$$/stat"
}

stage() {
  local name=$1; shift
  echo "== $name"
  local t0 c0 t1 c1
  t0=$(date +%s.%N); c0=$(stage_cpu)
  "$@"
  t1=$(date +%s.%N); c1=$(stage_cpu)
  awk -v n="$name" -v t0="$t0" -v t1="$t1" -v c0="$c0" -v c1="$c1" \
    'BEGIN { printf "%s\t%.1f\t%.1f\n", n, t1 - t0, c1 - c0 }' >>"$TORVIK_STAGE_LOG"
}

stage_table() {
  [ -s "$TORVIK_STAGE_LOG" ] || return 0
  echo "== time per stage ($(nproc) cores)"
  awk -F'\t' '
    function mmss(s) { return sprintf("%d:%04.1f", int(s / 60), s - 60 * int(s / 60)) }
    BEGIN { printf "%-44s %9s %9s\n", "stage", "wall", "cpu" }
    { printf "%-44s %9s %9s\n", $1, mmss($2), mmss($3); w += $2; c += $3 }
    END { printf "%-44s %9s %9s\n", "total", mmss(w), mmss(c) }' "$TORVIK_STAGE_LOG"
}
