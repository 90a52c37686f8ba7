#!/usr/bin/env bash
# balance.sh [options of capitalguard-balance] -- installs what the balancing bench needs (the
# game's packages and Debian's matplotlib), builds the bench in build-release and runs it:
#   bash scripts/balance.sh --battles 200 --minutes 10 --levels 0,50,200 --out balance/
# The battles use every core (--jobs J for fewer); run it without options for the others
# (--saves, --first-seed, --no-shop, --against OTHER_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
# Debian's python3 (a python3 earlier on PATH may not see Debian's packages).
if ! /usr/bin/python3 -c 'import matplotlib' 2>/dev/null; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "balance.sh: python3-matplotlib is missing; run as root or install it" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends python3-matplotlib ||
    { apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
      --no-install-recommends python3-matplotlib; }
fi

build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCG_BUILD_TESTS=OFF \
  -DCG_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target capitalguard-balance
exec "$build/main/capitalguard-balance" "$@"
