#!/usr/bin/env bash
# test.sh -- installs what is missing, builds everything with warnings as errors under
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc 2>/dev/null || echo 2)
build=build-ci
# The sanitizer builds compile at -O1 with line tables only: the sanitizers' own advice, their
# stack traces keep file and line, and it builds in half the time of -O2 with full debug info.
# CI builds are unity builds (batches of sixteen .cpp files), which halves their compile time;
# what a batch could hide, a missing include, clang-tidy still sees in the game's and the
# engine's sources, since it reads every .cpp on its own. Each header is checked on its own
# once, in the clang build.
unity=(-DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16)
ci_flags=(-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG"
  "${unity[@]}")

echo "== format check"
# NUL-separated: some class names (and so file names) are not plain ASCII.
if git rev-parse --git-dir >/dev/null 2>&1; then
  git ls-files -z -- '*.h' '*.cpp' | xargs -0 -r clang-format --dry-run --Werror
fi

echo "== build (sanitizers, -Werror)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCG_WERROR=ON -DCG_SANITIZE=ON \
  -DCG_BUILD_TESTS=ON -DCG_BUILD_BENCH=ON -DCG_HEADER_CHECK=OFF "${ci_flags[@]}" >/dev/null
cmake --build "$build" -j "$jobs"

echo "== tests"
# The store and protocol suites also run against a real PostgreSQL: a throwaway cluster, up until
# the script ends (the clang build runs them again).
source scripts/pg-cluster.sh
pg_cluster_start
trap pg_cluster_stop EXIT
export CG_TEST_POSTGRES_URL="$CG_PG_URL"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600

echo "== headless game"
data=$(mktemp -d)
trap 'rm -rf "$data"; pg_cluster_stop' EXIT
"$build/main/capitalguard" --help >/dev/null
"$build/main/capitalguard" --headless --quiet --frames 300 --seed 1 --data-dir "$data"
# Three minutes of battle played by the bot, through the same program a player starts: the
# first aircraft come into range about half a minute in, so kills must be in the report, and
# the money they pay buys upgrades through the store's buttons. The bot stays past the three
# minutes (--bot-battle) instead of going back to the menu. The mix it played is recorded: it
# must carry the battle's sounds and never reach full scale.
if ! "$build/main/capitalguard" --headless --quiet --scene MainScene --seconds 180 --seed 1 --bot \
  --bot-battle 200 --bot-shop --data-dir "$data" --report "$data/report.json" \
  --record-audio "$data/battle.wav" 2>"$data/battle.log" ||
  ! grep -A3 '"totals"' "$data/report.json" | grep -Eq '"destroyed": [1-9]' ||
  ! grep -q '"page": "Stinger"' "$data/report.json" ||
  [ ! -s "$data/gameData.xml" ]; then
  cat "$data/battle.log" >&2
  echo "the bot battle did not run to its report and save" >&2
  exit 1
fi
# The mix must also sit centred on zero (a clip off centre shifts everything under it) and be
# limited without flattening: sox's flat factor counts neighbouring samples held at the peak.
check_mix() {
  local wav=$1 peak rms dc flat
  peak=$(sox "$wav" -n stat 2>&1 | awk '/^Maximum amplitude/ {print $3}')
  rms=$(sox "$wav" -n stat 2>&1 | awk '/^RMS +amplitude/ {print $3}')
  dc=$(sox "$wav" -n stats 2>&1 | awk '/^DC offset/ {print $3}')
  flat=$(sox "$wav" -n stats 2>&1 | awk '/^Flat factor/ {print $3}')
  echo "battle mix $(basename "$wav"): peak $peak, RMS $rms, DC offset $dc, flat factor $flat"
  if ! awk -v p="$peak" -v r="$rms" 'BEGIN { exit !(p < 0.95 && r > 0.01) }'; then
    echo "the battle's recorded mix is silent or reaches full scale" >&2
    exit 1
  fi
  if ! awk -v d="$dc" -v f="$flat" 'BEGIN { exit !(d < 0.002 && d > -0.002 && f == 0) }'; then
    echo "the battle's recorded mix is off centre or has flattened peaks" >&2
    exit 1
  fi
}
check_mix "$data/battle.wav"

# The same from a save that owns both batteries with their second launchers and the radar with
# missile tracking: the bot presses their buttons, and the batteries must hit.
battery_data="$data/batteries"
mkdir -p "$battery_data"
"$build/main/capitalguard-save" --data-dir "$battery_data" scripts/saves/batteries.json
if ! "$build/main/capitalguard" --headless --quiet --scene MainScene --seconds 150 --seed 1 --bot \
  --bot-battle 200 --data-dir "$battery_data" --report "$battery_data/report.json" \
  --record-audio "$battery_data/battle.wav" 2>"$battery_data/battle.log" ||
  ! grep -A3 '"HAWK"' "$battery_data/report.json" | grep -Eq '"hits": [1-9]' ||
  ! grep -A3 '"S300"' "$battery_data/report.json" | grep -Eq '"hits": [1-9]' ||
  ! grep -A2 '"radar"' "$battery_data/report.json" | grep -Eq '"periods": [1-9]'; then
  cat "$battery_data/battle.log" >&2
  echo "the bot battle with the batteries did not show battery hits and radar periods" >&2
  exit 1
fi
# From level 200 with every system: the busiest mix the bot plays.
check_mix "$battery_data/battle.wav"

# The balancing bench, as a smoke run: two short battles in two processes, their rows written.
bench_out="$data/balance"
"$build/main/capitalguard-balance" --battles 1 --minutes 0.5 --levels 0,50 --jobs 2 --no-plots \
  --out "$bench_out" 2>"$data/balance.log" || { cat "$data/balance.log" >&2; exit 1; }
if [ "$(wc -l <"$bench_out/battles.csv")" -ne 3 ]; then
  echo "the balancing bench did not write a row per battle" >&2
  exit 1
fi

echo "== clang build and tests"
# A second compiler catches what the first lets through. Debug: clang 14 miscompiles the
# core's coroutines at -O2. The same tree holds the fuzz targets (the libraries they read
# with are built with ASan and UBSan here, so their tests run under both a second time).
cmake -S . -B build-clang -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 -DCG_WERROR=ON \
  -DCG_BUILD_BENCH=OFF -DCG_BUILD_FUZZ=ON "${unity[@]}" >/dev/null
cmake --build build-clang -j "$jobs"
ctest --test-dir build-clang --output-on-failure -j "$jobs" --timeout 600

echo "== thread sanitizer (the HTTP worker and the audio callback)"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCG_WERROR=ON \
  -DCG_SANITIZE_THREAD=ON -DCG_BUILD_BENCH=OFF -DCG_HEADER_CHECK=OFF "${ci_flags[@]}" >/dev/null
cmake --build build-tsan -j "$jobs" --target test_platform_io test_platform_audio test_platform_sdl
(
  export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
  unset ASAN_OPTIONS UBSAN_OPTIONS
  build-tsan/tests/test_platform_io
  build-tsan/tests/test_platform_audio
  SDL_VIDEODRIVER=offscreen build-tsan/tests/test_platform_sdl --gtest_filter='SdlAudio*'
)

echo "== clang-tidy"
# Its own tree, configured only: it needs the compile command of every single .cpp.
bash scripts/tidy.sh build-tidy

if [ -f scripts/fuzz.sh ]; then
  echo "== fuzz"
  CG_FUZZ_BUILD_DIR=build-clang bash scripts/fuzz.sh "${CG_FUZZ_SECONDS:-15}"
fi
echo "== all checks passed"
