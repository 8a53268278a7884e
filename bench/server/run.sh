#!/usr/bin/env bash
# Every server figure from one run, as ratios: trivexa-server against nginx (picture GETs on
# the same folder, same thread count) and Redis (appendonly, fsync every second) for document
# GET and durable PUT with the same value and connections; the CPU a PUT costs (and a
# PostgreSQL GET and PUT, in the server and the database); the document GET tail, and its CPU,
# at 10,000 keep-alive connections; the PostgreSQL store against the SQLite one; two
# PostgreSQL-backed instances behind nginx against one, mixed GET/PUT. It starts and stops
# nginx, Redis, PostgreSQL and the servers itself. Loopback only; every run is bounded in time
# or count (about three minutes in all with the defaults).
#   DURATION=10s CONNECTIONS=64 THREADS=8 CLIENT_THREADS=4 SCALE_CORES=2 BALANCER_CORES=3 SCALE_ROUNDS=3
#   SCALE_DURATION=5s BUILD_DIR=build bench/server/run.sh
# SERVER=path/to/trivexa-server measures that binary instead of building one (before and after).
set -euo pipefail
cd "$(dirname "$0")/../.."

DURATION=${DURATION:-10s}
CONNECTIONS=${CONNECTIONS:-64}
# trivexa-server threads and nginx workers (Redis has one); half the cores, the clients get the rest.
THREADS=${THREADS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
CLIENT_THREADS=${CLIENT_THREADS:-4}   # wrk and redis-benchmark threads
BUILD_DIR=${BUILD_DIR:-build}
KEYS=${KEYS:-10000}
# Cores of each scale-out instance and of wrk, and of the balancer in front; the database gets
# the rest. One and two instances alternate SCALE_ROUNDS times, SCALE_DURATION each.
SCALE_CORES=${SCALE_CORES:-2}
BALANCER_CORES=${BALANCER_CORES:-3}
SCALE_ROUNDS=${SCALE_ROUNDS:-3}
SCALE_DURATION=${SCALE_DURATION:-5s}
REDIS_REQUESTS=${REDIS_REQUESTS:-400000}
MANY_CONNECTIONS=${MANY_CONNECTIONS:-10000}
PG_BIN=${PG_BIN:-/usr/lib/postgresql/15/bin}

# Benchmark-only tools, installed here rather than with the build's packages.
need=()
command -v wrk >/dev/null || need+=(wrk)
command -v nginx >/dev/null || need+=(nginx-light)
command -v redis-server >/dev/null || need+=(redis-server)
command -v redis-benchmark >/dev/null || need+=(redis-tools)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
  # The packages start system services; this benchmark starts its own on free ports.
  "${sudo_cmd[@]}" service nginx stop >/dev/null 2>&1 || true
  "${sudo_cmd[@]}" service redis-server stop >/dev/null 2>&1 || true
fi

if [ -z "${SERVER:-}" ]; then
  if [ ! -x "$BUILD_DIR/bin/trivexa-server" ]; then
    cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  cmake --build "$BUILD_DIR" --target trivexa-server >/dev/null
  SERVER=$BUILD_DIR/bin/trivexa-server
fi

work=$(mktemp -d /tmp/trivexa-bench.XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # Bounded: whatever has not stopped ten seconds after being asked is killed.
  for _ in $(seq 1 100); do
    alive=0
    for pid in "${pids[@]}"; do kill -0 "$pid" 2>/dev/null && alive=1; done
    [ "$alive" = 0 ] && break
    sleep 0.1
  done
  for pid in "${pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  declare -F pg_stop >/dev/null && pg_stop
  if [ "${KEEP:-0}" = 1 ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# Below the ephemeral range: the many-connection run leaves client ports of that range in use.
ephemeral_start=$(cut -f1 /proc/sys/net/ipv4/ip_local_port_range)
free_port() {
  local port
  while true; do
    port=$((10000 + RANDOM % (ephemeral_start - 10000)))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}

wait_port() {
  for _ in $(seq 1 300); do
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    sleep 0.1
  done
  echo "nothing listens on $1" >&2
  return 1
}


# One picture of typical size, served by both servers from the same folder.
mkdir -p "$work/content/QuizGame/Bench"
head -c 16384 /dev/urandom >"$work/content/QuizGame/Bench/Picture.png"
chmod -R a+rX "$work/content"
cp server/tests/fixtures/redeem_settings.json "$work/redeem_settings.json"

# A player record of the shape the game saves: 15 categories of 10 levels.
{
  printf '{"DownloadCounter":0,"DownloadSize":900,"Coin":1234,"Life":5,"Bomb":3,"Hint":3,"Pass":2,"Doller":12.5,'
  printf '"TotleCategory":15,"TimeValue":3600,"LevelQuestion":[5,10,15],"CompletedQuestion":0,"NoOfSubLevel":['
  for c in $(seq 1 15); do
    [ "$c" -gt 1 ] && printf ','
    printf '{"CompletedSubLevel":3,"CompletedSubQuestion":42,"NoOfLevel":[5,10,15,15,15,15,15,15,15,15],'
    printf '"CompleteLevel":[5,10,15,2,0,0,0,0,0,0],"LevelTimer":['
    for l in $(seq 1 10); do [ "$l" -gt 1 ] && printf ','; printf '{"LevelTime":0}'; done
    printf ']}'
  done
  printf '],"SilverChest":100,"BillionareChest":500,"GoldenChest":1000,"LegendaryChest":5000,'
  printf '"ChestItem_Save":{"Save_Items":[0,1,2,3]},"totleAchive":30,"achivePercentage":[10,20,30],'
  printf '"achiveValue":{"bronzeAchive":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],"silverAchive":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],'
  printf '"goldAchive":[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]},"adsTimer":0}'
} >"$work/record.json"
value_size=$(stat -c %s "$work/record.json")

cat >"$work/put.lua" <<LUA
local f = io.open("$work/record.json", "rb")
local body = f:read("*a")
f:close()
request = function()
  return wrk.format("PUT", "/players/bench" .. math.random(1, $KEYS) .. ".json",
                    {["Content-Type"] = "application/json"}, body)
end
LUA
cat >"$work/get.lua" <<LUA
request = function()
  return wrk.format("GET", "/players/bench" .. math.random(1, $KEYS) .. ".json")
end
LUA

# The mixed load of the scale-out row: every other request a PUT.
cat >"$work/mixed.lua" <<LUA
local f = io.open("$work/record.json", "rb")
local body = f:read("*a")
f:close()
local n = 0
request = function()
  n = n + 1
  local path = "/players/bench" .. math.random(1, $KEYS) .. ".json"
  if n % 2 == 0 then
    return wrk.format("PUT", path, {["Content-Type"] = "application/json"}, body)
  end
  return wrk.format("GET", path)
end
LUA

# start_server PORT NAME ARGS...: a trivexa-server on loopback; its pid lands in pids and NAME_pid.
# The descriptor limit is raised for the server alone, so the many-connection run can be served.
start_server() {
  local port=$1 name=$2
  shift 2
  (ulimit -n "$fd_limit"; exec "$SERVER" --listen "127.0.0.1:$port" \
    --content-dir "$work/content" --redeem-settings "$work/redeem_settings.json" --threads "$THREADS" \
    --no-access-log "$@") >"$work/$name.log" 2>&1 &
  pids+=($!)
  printf -v "${name}_pid" '%s' "$!"
  wait_port "$port"
}
fd_limit=$(ulimit -Hn)
[ "$fd_limit" = unlimited ] && fd_limit=65536
[ "$fd_limit" -gt 65536 ] && fd_limit=65536

# CPU seconds (user + system) a process has used so far.
cpu_seconds() { awk -v hz="$(getconf CLK_TCK)" '{ printf "%.4f", ($14 + $15) / hz }' "/proc/$1/stat"; }
# The same for the PostgreSQL cluster: its postmaster and every process it started.
pg_cpu_seconds() {
  local postmaster ticks=0 stat fields
  postmaster=$(head -1 "$work/pg/data/postmaster.pid")
  for stat in /proc/[0-9]*/stat; do
    { read -r -a fields <"$stat"; } 2>/dev/null || continue  # the process may have ended meanwhile
    [ "${fields[0]}" = "$postmaster" ] || [ "${fields[3]}" = "$postmaster" ] || continue
    ticks=$((ticks + fields[13] + fields[14]))
  done
  awk -v t="$ticks" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.4f", t / hz }'
}
# wrk_cpu NAME ARGS...: wrk_run ARGS, then NAME_rps and NAME_cpu (server and database CPU per
# request, us), which a loaded machine moves far less than the rate.
wrk_cpu() {
  local name=$1 server_before db_before out
  shift
  server_before=$(cpu_seconds "$pg_a_pid")
  db_before=$(pg_cpu_seconds)
  out=$(wrk_run "$@")
  printf -v "${name}_rps" '%s' "$(rps_of "$out")"
  printf -v "${name}_cpu" '%s' "$(awk -v a="$server_before" -v b="$(cpu_seconds "$pg_a_pid")" -v c="$db_before" \
    -v d="$(pg_cpu_seconds)" -v n="$(count_of "$out")" 'BEGIN { printf "%.0f + %.0f", (b - a) * 1e6 / n, (d - c) * 1e6 / n }')"
}

# --- trivexa-server on SQLite ---
server_port=$(free_port)
start_server "$server_port" sqlite --data-dir "$work/data"

# --- nginx on the same folder ---
nginx_port=$(free_port)
mkdir -p "$work/nginx"
cat >"$work/nginx/nginx.conf" <<CONF
worker_processes $THREADS;
error_log $work/nginx/error.log;
pid $work/nginx/nginx.pid;
daemon off;
events { worker_connections 4096; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  keepalive_requests 1000000;
  types { image/png png; }
  client_body_temp_path $work/nginx/body;
  proxy_temp_path $work/nginx/proxy;
  fastcgi_temp_path $work/nginx/fastcgi;
  uwsgi_temp_path $work/nginx/uwsgi;
  scgi_temp_path $work/nginx/scgi;
  server {
    listen 127.0.0.1:$nginx_port;
    location /Games_and_Apps/trivexa/QuizGame/ { alias $work/content/QuizGame/; }
  }
}
CONF
nginx -p "$work/nginx" -c "$work/nginx/nginx.conf" &
pids+=($!)
wait_port "$nginx_port"

# --- Redis, durable the way a document store would be run ---
redis_port=$(free_port)
mkdir -p "$work/redis"
redis-server --bind 127.0.0.1 --port "$redis_port" --dir "$work/redis" --appendonly yes \
  --appendfsync everysec --save "" --daemonize no --protected-mode yes >"$work/redis/log" 2>&1 &
pids+=($!)
wait_port "$redis_port"

# --- PostgreSQL, as durable as the SQLite store: fsync on, commits not waited for on disk ---
pg_port=$(free_port)
mkdir -p "$work/pg"
pg_as=()
if [ "$(id -u)" -eq 0 ]; then
  chown postgres: "$work/pg"  # PostgreSQL refuses to run as root
  pg_as=(runuser -u postgres --)
fi
"${pg_as[@]}" "$PG_BIN/initdb" -D "$work/pg/data" -U postgres --auth=trust -E UTF8 --locale=C >"$work/pg/initdb.log" 2>&1
"${pg_as[@]}" "$PG_BIN/pg_ctl" -D "$work/pg/data" -l "$work/pg/server.log" -w -o "-c listen_addresses=127.0.0.1 \
  -p $pg_port -c unix_socket_directories=$work/pg -c synchronous_commit=off -c max_connections=200" start >/dev/null \
  || { cat "$work/pg/server.log" >&2; exit 1; }
pg_stop() { "${pg_as[@]}" "$PG_BIN/pg_ctl" -D "$work/pg/data" -m fast stop >/dev/null 2>&1 || true; }
pg_url="postgresql://postgres@127.0.0.1:$pg_port/postgres"

picture=/Games_and_Apps/trivexa/QuizGame/Bench/Picture.png
wrk_run() { wrk -t "$CLIENT_THREADS" -c "$CONNECTIONS" -d "$DURATION" "$@" | tee -a "$work/wrk.log"; }
rps_of() { awk '/^Requests\/sec:/ {print $2}' <<<"$1"; }
count_of() { awk '/requests in/ {print $1}' <<<"$1"; }
# p99 in milliseconds from wrk --latency output.
p99_of() {
  awk '$1 == "99%" { v = $2; if (v ~ /us$/) { sub(/us$/, "", v); v /= 1000 } else if (v ~ /ms$/) { sub(/ms$/, "", v) }
       else if (v ~ /m$/) { sub(/m$/, "", v); v *= 60000 } else if (v ~ /s$/) { sub(/s$/, "", v); v *= 1000 }; print v }' <<<"$1"
}
errors_of() { awk '/Socket errors|Non-2xx/ { sub(/^ +/, ""); printf "%s; ", $0 }' <<<"$1"; }

echo "server threads $THREADS, client threads $CLIENT_THREADS, connections $CONNECTIONS, duration $DURATION," \
  "picture 16384 B, record $value_size B, load average $(cut -d' ' -f1-3 /proc/loadavg)"
ours_picture=$(rps_of "$(wrk_run "http://127.0.0.1:$server_port$picture")")
nginx_picture=$(rps_of "$(wrk_run "http://127.0.0.1:$nginx_port$picture")")
cpu_before=$(cpu_seconds "$sqlite_pid")
put_out=$(wrk_run -s "$work/put.lua" "http://127.0.0.1:$server_port")
cpu_after=$(cpu_seconds "$sqlite_pid")
ours_put=$(rps_of "$put_out")
put_cpu_us=$(awk -v a="$cpu_before" -v b="$cpu_after" -v n="$(count_of "$put_out")" 'BEGIN { printf "%.0f", (b - a) * 1e6 / n }')
ours_get=$(rps_of "$(wrk_run -s "$work/get.lua" "http://127.0.0.1:$server_port")")
redis_rates=$(redis-benchmark -h 127.0.0.1 -p "$redis_port" -c "$CONNECTIONS" --threads "$CLIENT_THREADS" \
  -n "$REDIS_REQUESTS" -d "$value_size" -r "$KEYS" -t set,get --csv)
redis_set=$(echo "$redis_rates" | awk -F'","' '/^"SET"/ {print $2}')
redis_get=$(echo "$redis_rates" | awk -F'","' '/^"GET"/ {print $2}')

# Many keep-alive connections: wrk gets the raised descriptor limit too, and a long timeout so
# a slow answer counts in the tail instead of as an error.
many() { (ulimit -n "$fd_limit"; wrk -t "$CLIENT_THREADS" -c "$MANY_CONNECTIONS" -d "$DURATION" --timeout 10s --latency "$@") \
  | tee -a "$work/wrk.log"; }
cpu_before=$(cpu_seconds "$sqlite_pid")
many_get_out=$(many -s "$work/get.lua" "http://127.0.0.1:$server_port")
many_get_cpu_us=$(awk -v a="$cpu_before" -v b="$(cpu_seconds "$sqlite_pid")" -v n="$(count_of "$many_get_out")" \
  'BEGIN { printf "%.0f", (b - a) * 1e6 / n }')
many_picture_out=$(many "http://127.0.0.1:$server_port$picture")

# --- the PostgreSQL store, then two instances of it behind nginx ---
pg_port_a=$(free_port)
start_server "$pg_port_a" pg_a --data-dir "$work/data-a" --store postgres --postgres "$pg_url"
# PUTs first, as on SQLite, so the GETs read stored documents rather than answer "null".
wrk_cpu pg_put -s "$work/put.lua" "http://127.0.0.1:$pg_port_a"
wrk_cpu pg_get -s "$work/get.lua" "http://127.0.0.1:$pg_port_a"
# Scale-out: each instance stands for a machine of its own, so each gets SCALE_CORES cores of
# its own (taskset), and so do the balancer, wrk and the database; one instance behind nginx is
# then measured against two behind nginx alike. The split, from CPU sampled during both halves:
# two instances answer 30k-45k mixed requests a second, for which nginx's workers and the
# loopback traffic they handle keep about two thirds of two cores busy, so the balancer gets
# BALANCER_CORES (3) and stays about half busy rather than queuing requests near its limit;
# wrk uses about one of its two cores, and the database two to three of the six left. Unpinned
# on a machine with too few cores, where the row only says how the instances share them.
scale_threads=$SCALE_CORES
pin_a=() pin_b=() pin_nginx=() pin_wrk=()
if [ "$(nproc)" -ge $((SCALE_CORES * 5 + BALANCER_CORES)) ]; then
  cores() { echo "$1-$(($1 + $2 - 1))"; }
  pin_a=(taskset -c "$(cores 0 "$SCALE_CORES")")
  pin_b=(taskset -c "$(cores "$SCALE_CORES" "$SCALE_CORES")")
  pin_nginx=(taskset -c "$(cores $((SCALE_CORES * 2)) "$BALANCER_CORES")")
  pin_wrk=(taskset -c "$(cores $((SCALE_CORES * 2 + BALANCER_CORES)) "$SCALE_CORES")")
  db_first=$((SCALE_CORES * 3 + BALANCER_CORES))
  # Backends started from now on inherit the postmaster's cores.
  taskset -pc "$(cores "$db_first" $(($(nproc) - db_first)))" "$(head -1 "$work/pg/data/postmaster.pid")" >/dev/null
else
  scale_threads=$THREADS
  echo "scale-out unpinned: $(nproc) cores are fewer than $((SCALE_CORES * 5 + BALANCER_CORES))"
fi
start_scaled() {
  local port=$1 name=$2
  shift 2
  (ulimit -n "$fd_limit"; exec "$@" "$SERVER" --listen "127.0.0.1:$port" --content-dir "$work/content" \
    --redeem-settings "$work/redeem_settings.json" --threads "$scale_threads" --no-access-log \
    --data-dir "$work/data-$name" --store postgres --postgres "$pg_url") >"$work/$name.log" 2>&1 &
  pids+=($!)
  wait_port "$port"
}
scale_a_port=$(free_port)
start_scaled "$scale_a_port" scale_a "${pin_a[@]}"
scale_b_port=$(free_port)
start_scaled "$scale_b_port" scale_b "${pin_b[@]}"
# balance NAME UPSTREAM_PORT...: nginx on the balancer's cores in front of the given instances;
# its port lands in NAME_port.
balance() {
  local name=$1 upstream="" port
  shift
  for port in "$@"; do upstream+="server 127.0.0.1:$port; "; done
  port=$(free_port)
  printf -v "${name}_port" '%s' "$port"
  mkdir -p "$work/$name"
  cat >"$work/$name/nginx.conf" <<CONF
worker_processes $BALANCER_CORES;
error_log $work/$name/error.log;
pid $work/$name/nginx.pid;
daemon off;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $work/$name/body;
  proxy_temp_path $work/$name/proxy;
  fastcgi_temp_path $work/$name/fastcgi;
  uwsgi_temp_path $work/$name/uwsgi;
  scgi_temp_path $work/$name/scgi;
  upstream trivexa { $upstream keepalive 256; }
  server {
    listen 127.0.0.1:$port;
    keepalive_requests 1000000;
    location / { proxy_pass http://trivexa; proxy_http_version 1.1; proxy_set_header Connection ""; }
  }
}
CONF
  "${pin_nginx[@]}" nginx -p "$work/$name" -c "$work/$name/nginx.conf" &
  pids+=($!)
  wait_port "$port"
}
# Both balancers run throughout on the same cores; only the one measured has any load.
balance balancer_one "$scale_a_port"
balance balancer_two "$scale_a_port" "$scale_b_port"
mixed_through() { "${pin_wrk[@]}" wrk -t "$SCALE_CORES" -c "$CONNECTIONS" -d "$SCALE_DURATION" \
  -s "$work/mixed.lua" "http://127.0.0.1:$1" | tee -a "$work/wrk.log"; }
# This shared machine's speed drifts over seconds (other work, steal), so one sample of each
# side can land in different weather: one and two alternate SCALE_ROUNDS times and the row
# takes each side's median.
one_samples=() two_samples=() scale_errors=""
for _ in $(seq 1 "$SCALE_ROUNDS"); do
  out=$(mixed_through "$balancer_one_port")
  one_samples+=("$(rps_of "$out")")
  scale_errors+=$(errors_of "$out")
  out=$(mixed_through "$balancer_two_port")
  two_samples+=("$(rps_of "$out")")
  scale_errors+=$(errors_of "$out")
done
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
one_mixed=$(median "${one_samples[@]}")
two_mixed=$(median "${two_samples[@]}")
pg_stop

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf '%-44s %12s %12s %7s %7s\n' "" "trivexa" "reference" "ratio" "goal"
printf '%-44s %12.0f %12.0f %7s %7s\n' "picture GET (vs nginx, same threads)" "$ours_picture" "$nginx_picture" \
  "$(ratio "$ours_picture" "$nginx_picture")" "0.90"
printf '%-44s %12.0f %12.0f %7s %7s\n' "document GET (vs Redis GET)" "$ours_get" "$redis_get" \
  "$(ratio "$ours_get" "$redis_get")" "0.50"
printf '%-44s %12.0f %12.0f %7s %7s\n' "durable document PUT (vs Redis SET)" "$ours_put" "$redis_set" \
  "$(ratio "$ours_put" "$redis_set")" "0.50"
printf '%-44s %12.0f %12.0f %7s %7s\n' "PostgreSQL store GET (vs SQLite store)" "$pg_get_rps" "$ours_get" \
  "$(ratio "$pg_get_rps" "$ours_get")" "0.50"
printf '%-44s %12.0f %12.0f %7s %7s\n' "PostgreSQL store PUT (vs SQLite store)" "$pg_put_rps" "$ours_put" \
  "$(ratio "$pg_put_rps" "$ours_put")" "0.70"
printf '%-44s %12.0f %12.0f %7s %7s\n' "2 instances behind nginx, mixed (vs 1)" "$two_mixed" "$one_mixed" \
  "$(ratio "$two_mixed" "$one_mixed")" "1.60"
echo "  medians of $SCALE_ROUNDS samples each, one instance: ${one_samples[*]}; two: ${two_samples[*]}"
if [ -n "$scale_errors" ]; then echo "  scale-out: $scale_errors"; fi
printf '%-44s %12s\n' "CPU per durable PUT (server, us)" "$put_cpu_us"
printf '%-44s %12s\n' "PostgreSQL CPU per GET (server + db, us)" "$pg_get_cpu"
printf '%-44s %12s\n' "PostgreSQL CPU per PUT (server + db, us)" "$pg_put_cpu"
printf '%-44s %12s %12s %7s %7s\n' "document GET p99 at $MANY_CONNECTIONS conns (ms)" "$(p99_of "$many_get_out")" \
  "" "" "100"
printf '%-44s %12s\n' "picture GET p99 at $MANY_CONNECTIONS conns (ms)" "$(p99_of "$many_picture_out")"
printf '%-44s %12s\n' "CPU per document GET, $MANY_CONNECTIONS conns (us)" "$many_get_cpu_us"
for out in "$many_get_out" "$many_picture_out"; do
  [ -n "$(errors_of "$out")" ] && echo "  at $MANY_CONNECTIONS connections: $(errors_of "$out")"
done
echo "Requests per second unless said; wrk output in full: set KEEP=1 to keep $work"
