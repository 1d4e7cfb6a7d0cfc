#!/usr/bin/env bash
# Sets up, builds and starts the game: a window where there is a display,
# otherwise the headless demo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec ./build/torvik-parking "$@"
else
  echo "No display: running the headless demo."
  exec ./build/torvik-parking --headless "$@"
fi
