#!/usr/bin/env bash
# run.sh -- installs what is missing, builds the game and starts it: in a window when there is
# a display, otherwise headless with a bot playing a battle.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCG_BUILD_TESTS=OFF \
  -DCG_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)"

server_pid=""
if [ -x "$build/server/capitalguard-server" ]; then
  mkdir -p "$build/run"
  "$build/server/capitalguard-server" --listen 127.0.0.1:5050 --store "sqlite:$build/run/capitalguard.db" &
  server_pid=$!
  trap '[ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true' EXIT
  # The game asks the server at once (a headless battle runs faster than real time): wait, up to
  # five seconds, until it takes connections.
  for _ in $(seq 50); do
    if (exec 3<>/dev/tcp/127.0.0.1/5050) 2>/dev/null; then break; fi
    sleep 0.1
  done
fi

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$build/main/capitalguard" "$@"
else
  echo "run.sh: no display found; the bot plays headless: start scene, menu, 2 minutes of battle, menu"
  "$build/main/capitalguard" --headless --bot --bot-battle 120 --seconds 125 --seed 1 \
    --report "$build/battle-report.json" "$@"
  echo "run.sh: battle report written to $build/battle-report.json; in all:"
  sed -n '/"totals"/,/}/p' "$build/battle-report.json"
  sed -n '/"scenes"/,/]/p' "$build/battle-report.json"
fi
