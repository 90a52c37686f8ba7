#!/usr/bin/env bash
# pg-cluster.sh -- a throwaway PostgreSQL cluster in a temporary folder, for the store tests and
# the server benchmark. Source it, then:
#   pg_cluster_start   # sets CG_PG_URL (postgres://postgres@127.0.0.1:PORT/postgres)
#   pg_cluster_stop    # stops the cluster and removes its folder
# PostgreSQL refuses to run as root, so as root the cluster runs as the `postgres` user that
# Debian's package creates.

pg_cluster_start() {
  local bin
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    echo "pg-cluster: PostgreSQL server binaries not found" >&2
    return 1
  fi
  CG_PG_DIR=$(mktemp -d /tmp/cg-pg.XXXXXX)
  local run=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres:postgres "$CG_PG_DIR"
    run=(runuser -u postgres --)
  fi
  # A free port: ask the kernel for one.
  local port
  port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  "${run[@]}" "$bin/initdb" -D "$CG_PG_DIR/data" -A trust -U postgres -E UTF8 --no-sync >"$CG_PG_DIR/initdb.log" 2>&1 ||
    { cat "$CG_PG_DIR/initdb.log" >&2; return 1; }
  "${run[@]}" "$bin/pg_ctl" -D "$CG_PG_DIR/data" -l "$CG_PG_DIR/server.log" -w -t 60 \
    -o "-p $port -k $CG_PG_DIR -c listen_addresses=127.0.0.1 -c max_connections=300" start >/dev/null ||
    { cat "$CG_PG_DIR/server.log" >&2; return 1; }
  CG_PG_BIN=$bin
  CG_PG_URL="postgres://postgres@127.0.0.1:$port/postgres"
  export CG_PG_URL CG_PG_DIR CG_PG_BIN
}

pg_cluster_stop() {
  [ -n "${CG_PG_DIR:-}" ] || return 0
  local run=()
  [ "$(id -u)" -eq 0 ] && run=(runuser -u postgres --)
  "${run[@]}" "$CG_PG_BIN/pg_ctl" -D "$CG_PG_DIR/data" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$CG_PG_DIR"
  CG_PG_DIR=""
}
