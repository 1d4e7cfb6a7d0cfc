#!/usr/bin/env bash
# Configures and builds the game and its tests (release preset).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/generator.sh
jobs=$(nproc 2>/dev/null || echo 2)
# Nobody debugs what CI builds: there the release build has no debug info (a
# developer's build keeps the preset's -g1).
ci_flags=()
if [ "${CI:-}" = true ]; then
  ci_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -DNDEBUG")
fi
cmake --preset release $(torvik_generator build) "${ci_flags[@]}" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${TORVIK_WERROR:-OFF}" -DTORVIK_TEST_SHARDS="${TORVIK_TEST_SHARDS:-OFF}" >/dev/null
cmake --build --preset release -j"$jobs"
