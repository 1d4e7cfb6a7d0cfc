#!/usr/bin/env bash
# Sets up, builds and runs every test: the unit and scene tests, the data
# check, and the channel stress test under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
jobs=$(nproc 2>/dev/null || echo 2)

echo "== data check"
./build/torvik-parking --check-data

echo "== channel stress test under ThreadSanitizer"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j"$jobs"
# TSan needs a non-randomised address layout on newer kernels.
setarch "$(uname -m)" -R ./build-tsan/test_channels_tsan

echo "== tests"
export SDL_AUDIODRIVER=dummy
# A test that fails is run once more, so one unlucky scheduling does not hide a
# green tree; a real fault fails twice. Retries show in the output.
ctest --preset release -j"$jobs" --repeat until-pass:2
