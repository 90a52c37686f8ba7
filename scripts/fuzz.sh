#!/usr/bin/env bash
# fuzz.sh [seconds] -- builds the libFuzzer targets with clang (ASan + UBSan) and runs each for
# the given number of seconds (default 20). Exits non-zero when any target finds a crash; the
# crashing input is left in the target's work folder.
set -euo pipefail

seconds="${1:-20}"
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${CG_FUZZ_BUILD_DIR:-$root/build-fuzz}"
# Each target runs in its own work folder, so the build folder must not be relative.
mkdir -p "$build"
build="$(cd "$build" && pwd)"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCG_BUILD_FUZZ=ON -DCG_BUILD_TESTS=ON -DCG_BUILD_BENCH=OFF >/dev/null
ninja -C "$build" cg_fuzz_all

status=0
while read -r target; do
  [ -n "$target" ] || continue
  work="$build/fuzz-work/$target"
  mkdir -p "$work/corpus"
  rm -f "$work"/crash-* "$work"/leak-* "$work"/timeout-*
  seeds="$root/tests/fuzz/corpus/$target"
  echo "== $target: ${seconds}s"
  # New inputs go to the work corpus; the checked-in seeds are only read.
  if ! (cd "$work" && "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 corpus "$seeds" 2>&1 | tail -n 20); then
    status=1
  fi
  if ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* >/dev/null 2>&1; then
    echo "!! $target: failing input in $work" >&2
    status=1
  fi
done <"$build/fuzz_targets.txt"
exit $status
