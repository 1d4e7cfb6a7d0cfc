#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and scene tests, the data
# check, the channel stress test under ThreadSanitizer, every benchmark once,
# and the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer
# followed by a bounded run of each fuzz target. Prints the time of each stage.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/stage-timing.sh
source scripts/no-skips.sh
source scripts/generator.sh
trap stage_table EXIT
jobs=$(nproc 2>/dev/null || echo 2)
# Compiler warnings are errors here (GCC for the release build, clang for the
# sanitized one); scripts/run-game.sh builds without that.
export TORVIK_WERROR=ON
# Mesa's software renderer starts a thread per online core, even where this run
# is pinned to fewer: as many as the cores this run has.
export LP_NUM_THREADS=${LP_NUM_THREADS:-$jobs}
# ctest runs each test binary as a few shard processes rather than a process a test: a test process
# makes the sound bank and parses the town once for many tests. To see each test on its own line,
# configure a build with -DTORVIK_TEST_SHARDS=OFF (the preset's default) and run ctest there.
export TORVIK_TEST_SHARDS=${TORVIK_TEST_SHARDS:-ON}

stage "setup (Debian packages)" bash scripts/setup.sh
stage "release build" bash scripts/build.sh

data_check() {
  ./build/torvik-parking --check-data
  # Every generated asset is what its generator writes. The drawn sprites are kept in the
  # build folder, where the generators' test takes them instead of drawing them again.
  TORVIK_GEN_CACHE="$PWD/build/gen-cache" scripts/gen-assets --check
}
stage "data check and generators" data_check
stage "style (scripts/check-style)" scripts/check-style
# The README's pictures are what this build draws (build/pictures/ holds the new ones).
stage "README pictures against what the build draws" scripts/make-pictures

package() {
  desktop-file-validate packaging/com.torvik.parking.desktop
  appstreamcli validate --no-net packaging/com.torvik.parking.metainfo.xml
  (cd build && cpack -G DEB >/dev/null)
  local deb depends
  deb=$(ls build/torvik-parking_*.deb)
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "$deb: Depends: $depends"
  if grep -q -- "-dev" <<<"$depends"; then
    echo "the package depends on a -dev package"
    return 1
  fi
}
stage "desktop entry, metainfo and the Debian package" package

tsan() {
  cmake --preset tsan $(torvik_generator build-tsan) >/dev/null
  cmake --build --preset tsan -j"$jobs"
  # TSan needs a non-randomised address layout on newer kernels.
  setarch "$(uname -m)" -R ./build-tsan/test_channels_tsan
}
stage "channel stress test under ThreadSanitizer" tsan

benchmarks() {
  # Every benchmark once, briefly: a crash at exit cannot hide there. In smoke
  # mode each warms up with a frame or two and runs one iteration; a developer
  # runs a benchmark without TORVIK_BENCH_SMOKE for its measurements.
  # As many run side by side as there are cores (most of them are single-threaded).
  local TORVIK_BENCH_SMOKE=1
  export TORVIK_BENCH_SMOKE
  local pids=() names=() failed=0 bench i
  for bench in build/bench_*; do
    [ -x "$bench" ] || continue
    "$bench" --benchmark_min_time=0.001 >"$bench.log" 2>&1 &
    pids+=($!)
    names+=("$bench")
    if [ ${#pids[@]} -ge "$jobs" ]; then
      bench_done "${pids[0]}" "${names[0]}" || failed=1
      pids=("${pids[@]:1}")
      names=("${names[@]:1}")
    fi
  done
  for i in "${!pids[@]}"; do bench_done "${pids[$i]}" "${names[$i]}" || failed=1; done
  return $failed
}
bench_done() { # PID NAME: waits for one benchmark; prints its log when it failed
  wait "$1" && return 0
  cat "$2.log"
  echo "$2 failed"
  return 1
}
stage "every benchmark once" benchmarks

tests() {
  export SDL_AUDIODRIVER=dummy
  # Every test runs once: a test that fails now and then is a fault to fix, not
  # to retry. A test that hangs is stopped after five minutes (its TIMEOUT).
  ctest --preset release -j"$jobs" 2>&1 | tee build/ctest.log
  [ "${PIPESTATUS[0]}" -eq 0 ] || return 1
  no_skips build
}
stage "tests" tests

# Builds, tests and fuzzes in stages of its own.
bash scripts/sanitize-and-fuzz.sh 20
