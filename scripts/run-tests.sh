#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and scene tests, the data
# check, the channel stress test under ThreadSanitizer, every benchmark once,
# and the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer
# followed by a bounded run of each fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "== data check"
./build/torvik-parking --check-data
# The generated cars and town are what their scripts write.
python3 scripts/gen-cars.py --check
python3 scripts/gen-city.py --check

echo "== channel stress test under ThreadSanitizer"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j"$jobs"
# TSan needs a non-randomised address layout on newer kernels.
setarch "$(uname -m)" -R ./build-tsan/test_channels_tsan

echo "== every benchmark once, briefly (a crash at exit cannot hide there)"
for bench in build/bench_*; do
  [ -x "$bench" ] || continue
  if ! "$bench" --benchmark_min_time=0.001 >"$bench.log" 2>&1; then
    cat "$bench.log"
    echo "$bench failed"
    exit 1
  fi
done

echo "== tests"
export SDL_AUDIODRIVER=dummy
# Every test runs once: a test that fails now and then is a fault to fix, not to
# retry. A test that hangs is stopped after five minutes (its TIMEOUT).
ctest --preset release -j"$jobs"

echo "== sanitizers and fuzzing"
bash scripts/sanitize-and-fuzz.sh 20
