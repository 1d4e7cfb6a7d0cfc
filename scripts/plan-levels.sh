#!/usr/bin/env bash
# Plans the winning drive of each career level (or of the levels named) and
# writes tests/levels/level-NN-win.txt when the same drive wins with the first
# car and with the largest. Needs a build (cmake --build --preset release).
#   bash scripts/plan-levels.sh          # every level of assets/levels.json
#   bash scripts/plan-levels.sh 3 7      # levels 3 and 7
set -uo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy
run() { ./build/test_levels --gtest_also_run_disabled_tests --gtest_filter='Planner.*' 2>&1 | grep -E '^level|^  '; }
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=($(seq 1 "$(ls assets/Prefabs/Levels/Level[0-9][0-9].json | wc -l)"))
for l in "${levels[@]}"; do
  done=no
  for pair in "0 4" "4 0"; do
    set -- $pair
    if LEVEL=$l MODE=plan CAR=$1 run && LEVEL=$l MODE=replay CAR=$1 run && LEVEL=$l MODE=replay CAR=$2 run; then
      rm -f "tests/levels/level-$(printf %02d "$l")-win-largest.txt"  # one drive serves both now
      echo "level $l: tests/levels/level-$(printf %02d "$l")-win.txt"; done=yes; break
    fi
  done
  if [ $done = no ]; then
    # One drive each: the first car's in level-NN-win.txt, the largest car's in level-NN-win-largest.txt.
    if LEVEL=$l MODE=plan CAR=0 run && LEVEL=$l MODE=replay CAR=0 run &&
       LEVEL=$l MODE=plan CAR=4 run && SUFFIX=-largest LEVEL=$l MODE=replay CAR=4 run; then
      echo "level $l: tests/levels/level-$(printf %02d "$l")-win.txt and level-$(printf %02d "$l")-win-largest.txt"
    else
      echo "level $l: no drive found that wins with the first or with the largest car"
    fi
  fi
done
