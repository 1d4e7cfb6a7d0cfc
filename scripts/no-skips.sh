# Sourced by the test scripts. `no_skips BUILD_DIR`: under CI nothing may skip. A test that cannot
# run there fails and says why; this catches any skip that does not, in ctest's own report and in
# the tests' output (a shard of many tests passes with a skipped test in it).
no_skips() {
  [ "${CI:-}" = true ] || return 0
  local log=$1/Testing/Temporary/LastTest.log
  [ -f "$log" ] || { echo "CI=true: no test log at $log to look for skipped tests in"; return 1; }
  if grep -E "\(Skipped\)|\[  SKIPPED \]" "$log"; then
    echo "CI=true: the tests above skipped instead of running"
    return 1
  fi
}
