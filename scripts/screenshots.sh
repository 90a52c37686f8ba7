#!/usr/bin/env bash
# screenshots.sh DIR [LEVEL] -- renders the gallery of stills (1280x720 PNGs) into DIR without a
# display: the briefing, a battle with aircraft near, a launch, a burst, a burning fall and
# wreck, the capital behind, the panels, and the dusk, night and haze skies; and every screen
# at four sizes into DIR/screens. LEVEL (0 Low .. 3 Ultra) draws the stills at that graphics
# level, render resolution and far clip included.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: bash scripts/screenshots.sh DIR [LEVEL]" >&2
  exit 2
fi
out=$1
level_args=()
if [ $# -eq 2 ]; then level_args=(--level "$2"); fi

bash scripts/install-deps.sh
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCG_BUILD_TESTS=OFF \
  -DCG_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc 2>/dev/null || echo 2)" --target capitalguard-gallery
if [ ! -x "$build/main/capitalguard-gallery" ]; then
  echo "screenshots: the gallery needs SDL2 and libepoxy (see scripts/install-deps.sh)" >&2
  exit 1
fi
mkdir -p "$out"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$build/main/capitalguard-gallery" "$out" "${level_args[@]}"
