#!/usr/bin/env bash
# bench-server.sh [seconds] -- the game server under load on loopback, side by side with the
# reference servers, all driven by wrk (or redis-benchmark for Redis) with 100 connections:
#   1. GET /ping against nginx (`return 200`, as many workers as the server has threads);
#   2. GET /sorted_list for a player ranked near the middle of 1 000 000 players (SQLite and
#      PostgreSQL stores) against Redis ZREVRANK on a sorted set of the same million;
#   3. POST /store registrations with durable commits (SQLite WAL + full sync, PostgreSQL).
# Stores live in the build folder, on the disk, not in a tmpfs. CG_BENCH_THREADS sets the
# server's threads (default 4); CG_BENCH_PARTS picks parts (default "1 2 3").
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh --bench
secs="${1:-10}"
threads="${CG_BENCH_THREADS:-4}"
parts=" ${CG_BENCH_PARTS:-1 2 3} "
want() { [[ "$parts" == *" $1 "* ]]; }
conns=100
players=1000000
build=build-release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCG_BUILD_TESTS=OFF -DCG_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j 4 --target capitalguard-server bench_server >/dev/null
server="$PWD/$build/server/capitalguard-server"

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
  for _ in $(seq 1 600); do
    curl -s -o /dev/null "http://127.0.0.1:$1/ping" && return 0
    sleep 0.1
  done
  echo "bench-server: nothing answers on port $1" >&2
  return 1
}
start_server() {  # store port [extra args]
  local store=$1 port=$2
  shift 2
  "$server" --listen "127.0.0.1:$port" --store "$store" --threads "$threads" --rate-limit 0 \
    "$@" >>"$work/server.log" 2>&1 &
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
  printf '%-36s %s\n' "$name" "$(wrk_line "$out")"
}

echo "== $(nproc) cores; server and nginx with $threads threads; $conns connections; ${secs}s each"

if want 1; then
echo "== 1. /ping"
port=$(free_port)
start_server "sqlite:$work/ping.db" "$port" --quiet
run_wrk "capitalguard-server /ping" "http://127.0.0.1:$port/ping"
stop_last
port=$(free_port)
start_server "sqlite:$work/ping.db" "$port"
run_wrk "capitalguard-server /ping, logging" "http://127.0.0.1:$port/ping"
stop_last
: >"$work/server.log"
nport=$(free_port)
mkdir -p "$work/nginx"
cat >"$work/nginx/nginx.conf" <<NGINX
worker_processes $threads;
daemon off;
pid $work/nginx/nginx.pid;
error_log $work/nginx/error.log;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/nginx/body;
  server { listen 127.0.0.1:$nport; location / { return 200; } }
}
NGINX
nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" &
pids+=($!)
sleep 0.5
run_wrk "nginx return 200" "http://127.0.0.1:$nport/ping"
stop_last

fi

if want 2; then
echo "== 2. rank near the middle of $players players"
# Players with scores spread over 0..99999; the one ranked nearest the middle is looked up.
python3 - "$work" "$players" <<'PY'
import random, sys
work, n = sys.argv[1], int(sys.argv[2])
rng = random.Random(7)
ids = rng.sample(range(100000, 2147483647), n)
scores = [rng.randrange(100000) for _ in range(n)]
camp = '{"Money":0.0,"MissileLauncherType":0}'
with open(work + "/players.csv", "w") as f:
    for i in range(n):
        f.write('%d,P%d,"{}",%d,"%s"\n' % (ids[i], i, scores[i], camp.replace('"', '""')))
with open(work + "/redis.txt", "w") as f:
    for i in range(n):
        f.write("ZADD board %d %d\n" % (scores[i], ids[i]))
order = sorted(range(n), key=lambda i: (-scores[i], i))
mid = order[n // 2]
open(work + "/middle.txt", "w").write("%d %d\n" % (ids[mid], n // 2 + 1))
PY
read -r mid midrank <"$work/middle.txt"
body=$(encipher "{\"id\":$mid}")
cat >"$work/rank.lua" <<LUA
wrk.method = "GET"
wrk.body = "$body"
wrk.headers["Content-Type"] = "application/json"
LUA

# SQLite: the server makes the schema, the million go in with one transaction, and the next
# start builds the rank index from them.
port=$(free_port)
start_server "sqlite:$work/rank.db" "$port" --quiet
stop_last
python3 - "$work" <<'PY'
import csv, sqlite3, sys
work = sys.argv[1]
db = sqlite3.connect(work + "/rank.db")
with open(work + "/players.csv") as f:
    db.executemany("INSERT INTO players (id, username, text, score, camp) VALUES (?,?,?,?,?)",
                   csv.reader(f))
db.commit()
db.close()
PY
t0=$(date +%s.%N)
start_server "sqlite:$work/rank.db" "$port" --quiet
t1=$(date +%s.%N)
printf 'SQLite start with %d players: %.1f s (index rebuilt)\n' "$players" "$(echo "$t1 - $t0" | bc)"
own_row
run_wrk "sorted_list, SQLite" "http://127.0.0.1:$port/sorted_list" "$work/rank.lua"
stop_last

pg_cluster_start
pgdb="${CG_PG_URL%/postgres}/capitalguard_bench"
psql -q "$CG_PG_URL" -c "CREATE DATABASE capitalguard_bench"
port=$(free_port)
start_server "$pgdb" "$port" --quiet
stop_last
psql -q "$pgdb" -c "\\copy players (id, username, text, score, camp) FROM '$work/players.csv' CSV"
# The count rows the server keeps per write, built here in one go (levels as in PostgresStore).
psql -q "$pgdb" -c "INSERT INTO rank_counts (level, key, block, players)
  SELECT 0, score, 0, count(*) FROM players GROUP BY score
  UNION ALL SELECT 1, floor((floor(score) + 2147483648) / 16777216), 0, count(*) FROM players GROUP BY 2
  UNION ALL SELECT 2, floor((floor(score) + 2147483648) / 65536), 0, count(*) FROM players GROUP BY 2
  UNION ALL SELECT 3, floor((floor(score) + 2147483648) / 256), 0, count(*) FROM players GROUP BY 2
  UNION ALL SELECT 4, score, seq / 1024, count(*) FROM players GROUP BY 2, 3;
  ANALYZE"
start_server "$pgdb" "$port" --quiet
own_row
run_wrk "sorted_list, PostgreSQL" "http://127.0.0.1:$port/sorted_list" "$work/rank.lua"
stop_last

rport=$(free_port)
redis-server --port "$rport" --bind 127.0.0.1 --save '' --appendonly no --io-threads "$threads" \
  >"$work/redis.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do redis-cli -p "$rport" ping >/dev/null 2>&1 && break; sleep 0.1; done
redis-cli -p "$rport" <"$work/redis.txt" >/dev/null
echo "redis ZREVRANK of the middle player: $(redis-cli -p "$rport" ZREVRANK board "$mid") (0-based)"
redis-benchmark -p "$rport" -c "$conns" -n $((secs * 100000)) --threads "$threads" \
  ZREVRANK board "$mid" >"$work/redis-bench.txt"
awk '/throughput summary/ {rps=$3} /latency summary/ {getline; getline; p99=$5}
     END {printf "%-36s %10.0f req/s   p99 %6sms\n", "redis ZREVRANK", rps, p99}' "$work/redis-bench.txt"
stop_last

fi

if want 3; then
echo "== 3. registrations with durable commits"
"$PWD/$build/bench/bench_server" --write-bodies 400000 "$work/bodies.txt"
cat >"$work/store.lua" <<LUA
local counter = 0
function setup(thread)
  thread:set("tid", counter)
  counter = counter + 1
end
function init(args)
  bodies = {}
  local n = 0
  for line in io.lines("$work/bodies.txt") do
    if n % $threads == tid then bodies[#bodies + 1] = line end
    n = n + 1
  end
  i = 0
end
function request()
  i = i + 1
  if i > #bodies then i = 1 end
  return wrk.format("POST", "/store", {["Content-Type"] = "application/json"}, bodies[i])
end
LUA
port=$(free_port)
start_server "sqlite:$work/store.db" "$port" --quiet
run_wrk "registrations, SQLite" "http://127.0.0.1:$port/store" "$work/store.lua"
stop_last
"$PWD/$build/bench/bench_server" --write-bodies 400000 "$work/bodies.txt"
[ -n "${CG_PG_URL:-}" ] || pg_cluster_start
psql -q "$CG_PG_URL" -c "CREATE DATABASE capitalguard_reg"
start_server "${CG_PG_URL%/postgres}/capitalguard_reg" "$port" --quiet
run_wrk "registrations, PostgreSQL" "http://127.0.0.1:$port/store" "$work/store.lua"
stop_last
echo "(non-2xx: answers other than 200, e.g. 409 once the prepared names run out)"
fi
