#!/usr/bin/env bash
# test.sh -- installs what is missing, builds everything with warnings as errors under
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
build=build-ci

echo "== format check"
# NUL-separated: some class names (and so file names) are not plain ASCII.
if git rev-parse --git-dir >/dev/null 2>&1; then
  git ls-files -z -- '*.h' '*.cpp' | xargs -0 -r clang-format --dry-run --Werror
fi

echo "== build (sanitizers, -Werror)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCG_WERROR=ON -DCG_SANITIZE=ON \
  -DCG_BUILD_TESTS=ON -DCG_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"

echo "== tests"
# The store and protocol suites also run against a real PostgreSQL: a throwaway cluster.
source scripts/pg-cluster.sh
pg_cluster_start
trap pg_cluster_stop EXIT
export CG_TEST_POSTGRES_URL="$CG_PG_URL"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600
pg_cluster_stop

echo "== headless game"
data=$(mktemp -d)
trap 'rm -rf "$data"; pg_cluster_stop' EXIT
"$build/main/capitalguard" --help >/dev/null
"$build/main/capitalguard" --headless --quiet --frames 300 --seed 1 --data-dir "$data"
# Three minutes of battle played by the bot, through the same program a player starts: the
# first aircraft need about two minutes to come into range, so kills must be in the report.
if ! "$build/main/capitalguard" --headless --quiet --scene MainScene --seconds 180 --seed 1 --bot --bot-battle 200 \
  --data-dir "$data" --report "$data/report.json" 2>"$data/battle.log" ||
  ! grep -A3 '"totals"' "$data/report.json" | grep -Eq '"destroyed": [1-9]' ||
  [ ! -s "$data/gameData.xml" ]; then
  cat "$data/battle.log" >&2
  echo "the bot battle did not run to its report and save" >&2
  exit 1
fi

if [ -f scripts/fuzz.sh ]; then
  echo "== fuzz"
  bash scripts/fuzz.sh "${CG_FUZZ_SECONDS:-15}"
fi
echo "== all checks passed"
