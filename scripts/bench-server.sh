#!/usr/bin/env bash
# bench-server.sh [seconds] -- the game server under load on loopback, side by side with the
# reference servers in one sitting, all driven by wrk (redis-benchmark for Redis) with 100
# connections:
#   1. GET /ping, quiet and with the request log on, against nginx (`return 200`, as many
#      workers as the server has network threads, with and without its access log);
#   2. GET /sorted_list for the player ranked nearest the middle of 1 000 000 players (SQLite
#      and PostgreSQL stores) against Redis ZREVRANK on a sorted set of the same million;
#   3. durable writes: POST /store registrations and PUT /update_score score uploads to the
#      million, on both stores (SQLite WAL with full syncs, PostgreSQL with synchronous commits).
# Stores live in the build folder and the PostgreSQL cluster in /tmp, both on the disk, not in
# a tmpfs. CG_BENCH_THREADS sets the server's network threads (default 4); CG_BENCH_PARTS picks
# parts (default "1 2 3"); CG_BENCH_ROUNDS repeats part 1 (default 1), as a busy machine's load
# drifts from one run to the next.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --bench
secs="${1:-10}"
threads="${CG_BENCH_THREADS:-4}"
parts=" ${CG_BENCH_PARTS:-1 2 3} "
rounds="${CG_BENCH_ROUNDS:-1}"
want() { [[ "$parts" == *" $1 "* ]]; }
conns=100
players=1000000
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCG_BUILD_TESTS=OFF -DCG_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j 4 --target capitalguard-server bench_server >/dev/null
server="$PWD/$build/server/capitalguard-server"
bench="$PWD/$build/bench/bench_server"

work=$(mktemp -d "$PWD/$build/bench-server.XXXXXX")
pids=()
source scripts/pg-cluster.sh
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  pg_cluster_stop
  rm -rf "$work"
}
trap cleanup EXIT

free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])'
}
wait_http() {
  for _ in $(seq 1 1200); do
    curl -s -o /dev/null "http://127.0.0.1:$1/ping" && return 0
    sleep 0.1
  done
  echo "bench-server: nothing answers on port $1" >&2
  return 1
}
start_server() {  # store port [extra args]
  local store=$1 port=$2
  shift 2
  # The load comes from one address: let its connections count as many clients'.
  "$server" --listen "127.0.0.1:$port" --store "$store" --threads "$threads" --rate-limit 0 \
    --max-connections-per-address $((conns * 2)) "$@" >>"$work/server.log" 2>&1 &
  pids+=($!)
  wait_http "$port"
}
stop_last() {
  local p=${pids[-1]}
  kill -TERM "$p"
  wait "$p" 2>/dev/null || true
  unset 'pids[-1]'
}
# wrk's requests per second, p99 and failed answers, as one line.
wrk_line() {
  awk '/Requests\/sec/ {rps=$2} /^ +99%/ {p99=$2} /Non-2xx/ {bad=$5}
       END {printf "%10.0f req/s   p99 %8s   non-2xx %s\n", rps, p99, bad+0}' "$1"
}
encipher() {  # JSON text -> Base64 of AES-128-CBC under the default server key
  local key="Qm3tWv8nZc2LpYd6Hs9RbXk4Jg7NfT1e"
  printf '%s' "$1" | openssl enc -aes-128-cbc -K "$(printf '%s' "${key:0:16}" | xxd -p)" \
    -iv "$(printf '%s' "${key:16:16}" | xxd -p)" -base64 -A
}
own_row() {  # the middle player's answer from the server on $port, deciphered
  local answer
  answer=$(curl -s -X GET -H 'Content-Type: application/json' --data "$body" "http://127.0.0.1:$port/sorted_list")
  echo "own row: $(printf '%s' "$answer" | openssl enc -d -aes-128-cbc -base64 -A \
    -K "$(printf 'Qm3tWv8nZc2LpYd6' | xxd -p)" -iv "$(printf 'Hs9RbXk4Jg7NfT1e' | xxd -p)" |
    python3 -c 'import json,sys; r=json.load(sys.stdin); print(len(r), "rows, last", r[-1])') (expected rank $midrank)"
}
run_wrk() {  # name url [lua]
  local name=$1 url=$2 lua=${3:-}
  local out="$work/wrk-${name//[^a-zA-Z0-9]/_}.txt"
  if [ -n "$lua" ]; then
    wrk -t "$threads" -c "$conns" -d "${secs}s" --latency -s "$lua" "$url" >"$out"
  else
    wrk -t "$threads" -c "$conns" -d "${secs}s" --latency "$url" >"$out"
  fi
  printf '%-40s %s\n' "$name" "$(wrk_line "$out")"
}
# A wrk script that sends the lines of a file as bodies, each thread its own share, in turn.
bodies_lua() {  # file method path -> lua file
  local file=$1 method=$2 path=$3 lua="$work/$(basename "$1").lua"
  cat >"$lua" <<LUA
local counter = 0
function setup(thread)
  thread:set("tid", counter)
  counter = counter + 1
end
function init(args)
  bodies = {}
  local n = 0
  for line in io.lines("$file") do
    if n % $threads == tid then bodies[#bodies + 1] = line end
    n = n + 1
  end
  i = 0
end
function request()
  i = i + 1
  if i > #bodies then i = 1 end
  return wrk.format("$method", "$path", {["Content-Type"] = "application/json"}, bodies[i])
end
LUA
  echo "$lua"
}

# The million players, once: a CSV for both stores, and Redis commands for the same scores.
million_made=""
make_million() {
  [ -z "$million_made" ] || return 0
  python3 - "$work" "$players" <<'PY'
import random, sys
work, n = sys.argv[1], int(sys.argv[2])
rng = random.Random(7)
ids = rng.sample(range(100000, 2147483647), n)
scores = [rng.randrange(100000) for _ in range(n)]
camp = '{"Money":0.0,"MissileLauncherType":0}'
with open(work + "/players.csv", "w") as f:
    for i in range(n):
        f.write('%d,Pilot%d,"{}",%d,"%s",%d\n' % (ids[i], i, scores[i], camp.replace('"', '""'), i + 1))
with open(work + "/redis.txt", "w") as f:
    for i in range(n):
        f.write("ZADD board %d %d\n" % (scores[i], ids[i]))
order = sorted(range(n), key=lambda i: (-scores[i], i))
mid = order[n // 2]
open(work + "/middle.txt", "w").write("%d %d\n" % (ids[mid], n // 2 + 1))
PY
  # SQLite: the server makes the schema, the million go in with one transaction, and the next
  # start builds the rank index from them.
  local port
  port=$(free_port)
  start_server "sqlite:$work/rank.db" "$port" --quiet
  stop_last
  python3 - "$work" <<'PY'
import csv, sqlite3, sys
work = sys.argv[1]
db = sqlite3.connect(work + "/rank.db")
with open(work + "/players.csv") as f:
    db.executemany("INSERT INTO players (id, username, text, score, camp, seq) VALUES (?,?,?,?,?,?)",
                   csv.reader(f))
db.commit()
db.close()
PY
  # PostgreSQL: the same rows; each server reads them into its index when it starts.
  [ -n "${CG_PG_URL:-}" ] || pg_cluster_start
  pgdb="${CG_PG_URL%/postgres}/capitalguard_bench"
  psql -q "$CG_PG_URL" -c "CREATE DATABASE capitalguard_bench" >/dev/null
  start_server "$pgdb" "$port" --quiet
  stop_last
  psql -q "$pgdb" -c "\\copy players (id, username, text, score, camp, seq) FROM '$work/players.csv' CSV"
  # Settled as a database in use is: hint bits set, statistics read, no checkpoint due.
  psql -q "$pgdb" -c "SELECT setval('players_seq_seq', $players)" -c "VACUUM (FREEZE, ANALYZE) players" \
    -c "CHECKPOINT" >/dev/null
  million_made=1
}

echo "== $(nproc) cores; server and nginx with $threads threads; $conns connections; ${secs}s each"

if want 1; then
  echo "== 1. /ping (rounds: $rounds, each one run of every server in turn)"
  for round in $(seq 1 "$rounds"); do
    port=$(free_port)
    start_server "sqlite:$work/ping.db" "$port" --quiet
    run_wrk "capitalguard-server /ping" "http://127.0.0.1:$port/ping"
    stop_last
    port=$(free_port)
    : >"$work/server.log"
    start_server "sqlite:$work/ping.db" "$port"
    run_wrk "capitalguard-server /ping, request log" "http://127.0.0.1:$port/ping"
    stop_last
    echo "(request log: $(grep -c ' /ping ' "$work/server.log") lines written)"
    : >"$work/server.log"
    for log in off on; do
      nport=$(free_port)
      rm -rf "$work/nginx"
      mkdir -p "$work/nginx"
      access="access_log off;"
      [ "$log" = on ] && access="access_log $work/nginx/access.log;"
      cat >"$work/nginx/nginx.conf" <<NGINX
worker_processes $threads;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 4096; }
http {
  $access
  client_body_temp_path $work/nginx/body;
  server { listen 127.0.0.1:$nport; location / { return 200; } }
}
NGINX
      nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" &
      pids+=($!)
      sleep 0.5
      run_wrk "nginx return 200, access log $log" "http://127.0.0.1:$nport/ping"
      stop_last
    done
  done
fi

if want 2; then
  echo "== 2. rank near the middle of $players players"
  make_million
  read -r mid midrank <"$work/middle.txt"
  body=$(encipher "{\"id\":$mid}")
  cat >"$work/rank.lua" <<LUA
wrk.method = "GET"
wrk.body = "$body"
wrk.headers["Content-Type"] = "application/json"
LUA
  port=$(free_port)
  for store in "sqlite:$work/rank.db" "$pgdb"; do
    kind=SQLite
    [[ "$store" == postgres* ]] && kind=PostgreSQL
    t0=$(date +%s.%N)
    start_server "$store" "$port" --quiet
    t1=$(date +%s.%N)
    printf '%s start with %d players: %.1f s (rank index read)\n' "$kind" "$players" "$(echo "$t1 - $t0" | bc)"
    own_row
    run_wrk "sorted_list, $kind" "http://127.0.0.1:$port/sorted_list" "$work/rank.lua"
    stop_last
  done

  rport=$(free_port)
  for io in 1 "$threads"; do
    redis-server --port "$rport" --bind 127.0.0.1 --save '' --appendonly no --io-threads "$io" \
      >"$work/redis.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 1 100); do redis-cli -p "$rport" ping >/dev/null 2>&1 && break; sleep 0.1; done
    redis-cli -p "$rport" <"$work/redis.txt" >/dev/null
    [ "$io" = 1 ] && echo "redis ZREVRANK of the middle player: $(redis-cli -p "$rport" ZREVRANK board "$mid") (0-based)"
    redis-benchmark -p "$rport" -c "$conns" -n $((secs * 100000)) --threads "$threads" \
      ZREVRANK board "$mid" >"$work/redis-bench.txt"
    awk -v name="redis ZREVRANK, io-threads $io" '/throughput summary/ {rps=$3}
         /latency summary/ {getline; getline; p99=$5}
         END {printf "%-40s %10.0f req/s   p99 %6sms\n", name, rps, p99}' "$work/redis-bench.txt"
    stop_last
  done
fi

if want 3; then
  echo "== 3. durable writes"
  make_million
  "$bench" --write-score-bodies "$work/players.csv" "$work/scores.txt"
  scores_lua=$(bodies_lua "$work/scores.txt" PUT /update_score)
  port=$(free_port)
  for store in sqlite postgres; do
    "$bench" --write-bodies 400000 "$work/bodies-$store.txt"
    store_lua=$(bodies_lua "$work/bodies-$store.txt" POST /store)
    if [ "$store" = sqlite ]; then
      fresh="sqlite:$work/store.db" big="sqlite:$work/rank.db" kind=SQLite
    else
      psql -q "$CG_PG_URL" -c "CREATE DATABASE capitalguard_reg"
      fresh="${CG_PG_URL%/postgres}/capitalguard_reg" big="$pgdb" kind=PostgreSQL
    fi
    start_server "$fresh" "$port" --quiet
    run_wrk "registrations, $kind" "http://127.0.0.1:$port/store" "$store_lua"
    stop_last
    start_server "$big" "$port" --quiet
    run_wrk "score uploads to the million, $kind" "http://127.0.0.1:$port/update_score" "$scores_lua"
    stop_last
  done
  echo "(non-2xx: answers other than 200, e.g. 409 once the prepared names run out)"
fi
