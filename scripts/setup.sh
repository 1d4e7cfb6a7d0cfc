#!/usr/bin/env bash
# Installs every Debian 12 package the game needs to build, run and test.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git python3
  libbullet-dev libsdl2-dev libsdl2-mixer-dev libimgui-dev libglm-dev nlohmann-json3-dev
  libepoxy-dev libfmt-dev libspdlog-dev libcli11-dev libstb-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev libboost-dev libegl-dev libgl-dev libtinygltf-dev
  libegl-mesa0 libgl1-mesa-dri xvfb xauth fonts-dejavu-core
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev file clang-tidy clang-format
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all packages present"
  exit 0
fi
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
