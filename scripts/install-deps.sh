#!/usr/bin/env bash
# install-deps.sh [--bench] -- installs the Debian 12 packages the game, the server and the
# tests need; with --bench also the load tools and the reference servers of the server
# benchmark (scripts/bench-server.sh) and the profiler (perf). Safe to run again: apt-get skips
# what is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev clang-format clang-tidy
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libstb-dev fonts-dejavu-core
  libssl-dev libcurl4-openssl-dev openssl zlib1g-dev
  nlohmann-json3-dev libpugixml-dev libspdlog-dev libfmt-dev
  libboost-dev libsqlite3-dev libpq-dev libcli11-dev
  xvfb xauth mesa-utils libgl1-mesa-dri libegl-mesa0
  sox
  postgresql python3
)
if [ "${1:-}" = "--bench" ]; then
  packages+=(wrk nginx-light redis-server redis-tools curl xxd bc linux-perf)
fi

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
  # The tests start their own throwaway PostgreSQL cluster; the package need not make one.
  if [ ! -e /etc/postgresql-common/createcluster.conf ]; then
    mkdir -p /etc/postgresql-common
    echo "create_main_cluster = false" >/etc/postgresql-common/createcluster.conf
  fi
  apt-get update -q
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
