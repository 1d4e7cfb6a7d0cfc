#!/usr/bin/env bash
# Sets up, builds and starts the game: a window where there is a display,
# otherwise the headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  window=yes
else
  window=no
  echo "run-game: no display (DISPLAY and WAYLAND_DISPLAY are unset): after the build this runs the headless demo."
fi
echo "run-game: installing Debian packages (needs nothing else from the network)..."
bash scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
if [ -x build/torvik-parking ]; then
  echo "run-game: building what changed since the last build..."
else
  echo "run-game: building, about 5 minutes on 2 cores ($jobs here)..."
fi
bash scripts/build.sh
if [ "$window" = yes ]; then
  echo "run-game: starting the game in a window."
  exec ./build/torvik-parking "$@"
else
  echo "run-game: running the headless demo (a career level and back); it prints a state hash."
  exec ./build/torvik-parking --headless "$@"
fi
