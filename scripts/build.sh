#!/usr/bin/env bash
# Configures and builds the game and its tests (release preset).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/generator.sh
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset release $(torvik_generator build) -DCMAKE_COMPILE_WARNING_AS_ERROR="${TORVIK_WERROR:-OFF}" >/dev/null
cmake --build --preset release -j"$jobs"
