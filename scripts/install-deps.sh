#!/usr/bin/env bash
# install-deps.sh -- installs the Debian 12 packages the game, the server and the tests need.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core
  libssl-dev libcurl4-openssl-dev openssl
  nlohmann-json3-dev libpugixml-dev libspdlog-dev libfmt-dev
  libboost-dev libsqlite3-dev libpq-dev libcli11-dev
  xvfb xauth mesa-utils libgl1-mesa-dri libegl-mesa0
  linux-perf
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: missing packages (${missing[*]}); run as root or install them" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
