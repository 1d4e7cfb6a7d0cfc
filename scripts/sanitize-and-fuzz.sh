#!/usr/bin/env bash
# Builds everything with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# (build-asan/), runs the whole test suite there, then runs each fuzz target of
# fuzz/ for a bounded time from its seed corpus and the game's own files.
# Usage: scripts/sanitize-and-fuzz.sh [SECONDS_PER_FUZZ_TARGET]   (default 45)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-45}
jobs=$(nproc 2>/dev/null || echo 2)
root=$(pwd)
source scripts/stage-timing.sh
source scripts/no-skips.sh
source scripts/generator.sh
[ -z "${stage_owner:-}" ] || trap stage_table EXIT

sanitized_build() {
  cmake --preset asan $(torvik_generator build-asan) -DCMAKE_COMPILE_WARNING_AS_ERROR="${TORVIK_WERROR:-OFF}" \
    -DTORVIK_TEST_SHARDS="${TORVIK_TEST_SHARDS:-ON}" >/dev/null
  cmake --build --preset asan -j"$jobs"
}
stage "sanitized build (clang)" sanitized_build

# Leaks are reported; only the Mesa driver's exit-time allocations are suppressed.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$root/.ci/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export SDL_AUDIODRIVER=dummy

# Mesa unloads its driver at exit; what the driver still held then would show as
# leaks from an unknown module that no suppression can name. Loaded up front,
# the driver stays mapped, and .ci/lsan.supp names its allocations.
preload=""
for lib in /usr/lib/*/libEGL_mesa.so.0 /usr/lib/*/dri/swrast_dri.so; do
  [ -e "$lib" ] && preload="$preload${preload:+:}$lib"
done
# Every test runs here, the drawing tests too: they draw only the frames they look at or wait on, so
# their time here is small, and they are what drives the render system's merged batches, the
# post-process toggles and the screen's resizing (our code, which the sanitizers watch) through the
# real scenes.
# Tests that sweep one drive over many frame rates or seeded starts try the ends of each range
# here (tests/support/sweeps.h); the release suite tries every value.
# The generators' check on a hand-edited copy runs only the Python generators, nothing of this
# build: the release suite runs it.
sanitized_tests() {
  env LD_PRELOAD="$preload" TORVIK_NARROW_SWEEPS=1 GTEST_FILTER="-GeneratedAssets.*" ctest --preset asan -j"$jobs" &&
    no_skips build-asan
}
stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer" sanitized_tests

work=$(mktemp -d)
trap 'rm -rf "$work"; [ -z "${stage_owner:-}" ] || stage_table' EXIT
fuzz() {
  local name=$1; shift
  mkdir -p "$work/$name" "$work/$name-crashes"
  # New inputs go to the scratch corpus; the committed seeds and the game's own
  # files are read only.
  if ! ./build-asan/fuzz_"$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$work/$name-crashes/" "$work/$name" fuzz/corpus/"$name" "$@" \
      >"$work/$name.log" 2>&1; then
    tail -n 60 "$work/$name.log"
    mkdir -p fuzz/crashes && cp "$work/$name-crashes/"* fuzz/crashes/ 2>/dev/null || true
    echo "fuzz_$name found a fault; the input is in fuzz/crashes/"
    return 1
  fi
  grep -E "^stat::number_of_executed_units|^Done" "$work/$name.log" | sed "s/^/fuzz_$name: /"
}
# The targets are single-threaded: as many run side by side as there are cores.
fuzz_all() {
  local pids=() failed=0 target
  for target in "scene_file assets/scenes" "template_file assets/Prefabs" "script tests/scripts" "saved_values"; do
    # shellcheck disable=SC2086
    fuzz $target &
    pids+=($!)
    if [ ${#pids[@]} -ge "$jobs" ]; then
      wait "${pids[0]}" || failed=1
      pids=("${pids[@]:1}")
    fi
  done
  for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
  return $failed
}
stage "fuzzing, $seconds s per target" fuzz_all
