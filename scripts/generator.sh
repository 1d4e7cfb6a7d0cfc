# Sourced by the build scripts. `torvik_generator DIR` prints the CMake option
# that makes a new build folder DIR for Ninja when ninja is installed: it spends
# less time around the compiler than make does. A folder that exists keeps the
# generator it was made with, so nothing prints then.
torvik_generator() {
  if [ ! -f "$1/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    echo "-G Ninja"
  fi
}
