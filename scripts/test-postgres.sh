#!/usr/bin/env bash
# Starts a throwaway PostgreSQL cluster on loopback for the server's store tests and exports
# TRIVEXA_TEST_POSTGRES_URL. Meant to be sourced (scripts/test.sh does); the cluster stops when
# the sourcing shell exits. Run directly, it starts the cluster, prints the URL and waits.

trivexa_pg_bin=/usr/lib/postgresql/15/bin
if [ ! -x "$trivexa_pg_bin/initdb" ]; then
  echo "test-postgres: $trivexa_pg_bin/initdb not found; PostgreSQL store tests will be skipped" >&2
else
  trivexa_pg_dir=$(mktemp -d /tmp/trivexa-pg.XXXXXX)
  trivexa_pg_as=()
  if [ "$(id -u)" -eq 0 ]; then
    # PostgreSQL refuses to run as root.
    chown postgres: "$trivexa_pg_dir"
    trivexa_pg_as=(runuser -u postgres --)
  fi

  trivexa_pg_port=""
  for _ in $(seq 1 50); do
    candidate=$((20000 + RANDOM % 40000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$candidate") 2>/dev/null; then
      trivexa_pg_port=$candidate
      break
    fi
  done

  trivexa_pg_stop() {
    "${trivexa_pg_as[@]}" "$trivexa_pg_bin/pg_ctl" -D "$trivexa_pg_dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$trivexa_pg_dir"
  }
  trap trivexa_pg_stop EXIT

  "${trivexa_pg_as[@]}" "$trivexa_pg_bin/initdb" -D "$trivexa_pg_dir/data" -U postgres --auth=trust \
    -E UTF8 --locale=C >"$trivexa_pg_dir/initdb.log" 2>&1
  "${trivexa_pg_as[@]}" "$trivexa_pg_bin/pg_ctl" -D "$trivexa_pg_dir/data" -l "$trivexa_pg_dir/server.log" -w \
    -o "-c listen_addresses=127.0.0.1 -p $trivexa_pg_port -c unix_socket_directories=$trivexa_pg_dir -c fsync=off -c max_connections=300" \
    start >/dev/null
  export TRIVEXA_TEST_POSTGRES_URL="postgresql://postgres@127.0.0.1:$trivexa_pg_port/postgres"
  echo "test-postgres: PostgreSQL on 127.0.0.1:$trivexa_pg_port"

  if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    echo "$TRIVEXA_TEST_POSTGRES_URL"
    echo "Ctrl-C stops it."
    while true; do sleep 3600; done
  fi
fi
