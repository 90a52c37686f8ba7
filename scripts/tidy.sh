#!/usr/bin/env bash
# tidy.sh [build-dir] -- runs clang-tidy with the repository's .clang-tidy over every source
# file of the game and the engine, using the compile commands of a clang build (made here when
# the folder has none). Exits non-zero on any finding.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build-clang}"
if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DCG_BUILD_BENCH=OFF >/dev/null
fi
# Generated sources (the embedded font, the build's revision) must exist before their users are read.
cmake --build "$build" --target cg_platform_ui_font cg_build_revision >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
dirs='platform|battle|weapons|progress|persistence|online|menus|presentation|scenes|bot|server|main'
run-clang-tidy -p "$build" -j "$jobs" -quiet "$root/($dirs)/.*\.cpp$" >"$build/tidy.log" 2>&1 || {
  grep -E "(warning|error):" "$build/tidy.log" | sort -u | head -n 40
  echo "tidy: findings above (all of them in $build/tidy.log)" >&2
  exit 1
}
echo "tidy: no findings"
