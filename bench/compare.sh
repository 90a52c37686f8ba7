#!/usr/bin/env bash
# compare.sh -- runs the frame-cost benchmarks of this tree side by side with an older build of
# the game, in one run, so both see the same machine at the same time.
#
#   bash bench/compare.sh [BASE_COMMIT]      (default a6dc144, the code before the frame work)
#
# The older code is taken with `git archive` into build-compare/base-src (the repository's own
# files stay untouched), given this tree's bench/ folder so both run the same benchmarks, and
# built in Release beside this tree's Release build. Each benchmark then runs base, new, base,
# new. CG_BENCH_MINUTES (default 2 here) sets the game minutes of the memory run.
set -euo pipefail
cd "$(dirname "$0")/.."

base_commit=${1:-a6dc144}
jobs=${CG_BENCH_JOBS:-6}
out=build-compare
src="$out/base-src"

rm -rf "$src"
mkdir -p "$src"
git archive "$base_commit" | tar -x -C "$src"
rm -rf "$src/bench"
cp -r bench "$src/bench"

targets=(capitalguard bench_headless bench_capacity bench_save)
cmake -S "$src" -B "$out/base" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCG_BUILD_TESTS=OFF >/dev/null
cmake --build "$out/base" -j "$jobs" --target "${targets[@]}"
cmake -S . -B "$out/new" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCG_BUILD_TESTS=OFF >/dev/null
cmake --build "$out/new" -j "$jobs" --target "${targets[@]}"

export CG_BENCH_MINUTES=${CG_BENCH_MINUTES:-2}
run() {  # run NAME BUILD FILTER
  echo "== $1 ($2)"
  "$out/$2/bench/$1" --benchmark_filter="$3" 2>/dev/null | grep '^BM_' || true
}
for round in 1 2; do
  echo "#### round $round"
  # Goal 1: the seeded 600 s bot battle, and its report against the older build's.
  CG_BASE_PROGRAM="$PWD/$out/base/main/capitalguard" \
    "$out/new/bench/bench_headless" 2>/dev/null | grep '^BM_' || true
  # Goal 2: one capacity battle frame.
  run bench_capacity base 'Frame'
  run bench_capacity new 'Frame'
  # Goal 3: a save against a bare atomic write of the same bytes, in the same folder.
  run bench_save base 'Bare'
  run bench_save new 'Bare'
done
# Goal 4: resident memory over a long capacity battle (once each, one run per process: a process
# keeps what an earlier run in it took).
run bench_capacity base 'Memory/'
run bench_capacity new 'Memory/'
run bench_capacity base 'MemoryUndrawn'
run bench_capacity new 'MemoryUndrawn'
