#!/usr/bin/env bash
# Compares trivexa-server with nginx (picture GETs on the same folder) and with Redis
# (appendonly, fsync every second) for document GET and durable PUT, same value size and
# connections. Loopback only; every run is bounded in time or count (about two minutes in all).
#   DURATION=10s CONNECTIONS=64 THREADS=8 CLIENT_THREADS=4 BUILD_DIR=build bench/server/run.sh
set -euo pipefail
cd "$(dirname "$0")/../.."

DURATION=${DURATION:-10s}
CONNECTIONS=${CONNECTIONS:-64}
# trivexa-server threads and nginx workers (Redis has one); half the cores, the clients get the rest.
THREADS=${THREADS:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
CLIENT_THREADS=${CLIENT_THREADS:-4}   # wrk and redis-benchmark threads
BUILD_DIR=${BUILD_DIR:-build}
KEYS=${KEYS:-10000}
REDIS_REQUESTS=${REDIS_REQUESTS:-400000}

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

if [ ! -x "$BUILD_DIR/bin/trivexa-server" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD_DIR" --target trivexa-server >/dev/null

work=$(mktemp -d /tmp/trivexa-bench.XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

free_port() {
  local port
  while true; do
    port=$((20000 + RANDOM % 40000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}

wait_port() {
  for _ in $(seq 1 100); do
    (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null && return 0
    sleep 0.1
  done
  echo "nothing listens on $1" >&2
  return 1
}

rps() { awk '/^Requests\/sec:/ {print $2}'; }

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

# --- trivexa-server ---
server_port=$(free_port)
"$BUILD_DIR/bin/trivexa-server" --listen "127.0.0.1:$server_port" --data-dir "$work/data" \
  --content-dir "$work/content" --redeem-settings "$work/redeem_settings.json" --threads "$THREADS" \
  --no-access-log >"$work/server.log" 2>&1 &
pids+=($!)
wait_port "$server_port"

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

picture=/Games_and_Apps/trivexa/QuizGame/Bench/Picture.png
wrk_run() { wrk -t "$CLIENT_THREADS" -c "$CONNECTIONS" -d "$DURATION" "$@" | tee -a "$work/wrk.log" | rps; }

echo "server threads $THREADS, client threads $CLIENT_THREADS, connections $CONNECTIONS, duration $DURATION, picture 16384 B, record $value_size B"
ours_picture=$(wrk_run "http://127.0.0.1:$server_port$picture")
nginx_picture=$(wrk_run "http://127.0.0.1:$nginx_port$picture")
ours_put=$(wrk_run -s "$work/put.lua" "http://127.0.0.1:$server_port")
ours_get=$(wrk_run -s "$work/get.lua" "http://127.0.0.1:$server_port")
redis_rates=$(redis-benchmark -h 127.0.0.1 -p "$redis_port" -c "$CONNECTIONS" --threads "$CLIENT_THREADS" \
  -n "$REDIS_REQUESTS" -d "$value_size" -r "$KEYS" -t set,get --csv)
redis_set=$(echo "$redis_rates" | awk -F'","' '/^"SET"/ {print $2}')
redis_get=$(echo "$redis_rates" | awk -F'","' '/^"GET"/ {print $2}')

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
printf '%-28s %12s %12s %7s %7s\n' "" "trivexa" "reference" "ratio" "target"
printf '%-28s %12.0f %12.0f %7s %7s\n' "picture GET (vs nginx)" "$ours_picture" "$nginx_picture" \
  "$(ratio "$ours_picture" "$nginx_picture")" "0.80"
printf '%-28s %12.0f %12.0f %7s %7s\n' "document GET (vs Redis)" "$ours_get" "$redis_get" \
  "$(ratio "$ours_get" "$redis_get")" "0.50"
printf '%-28s %12.0f %12.0f %7s %7s\n' "document PUT (vs Redis SET)" "$ours_put" "$redis_set" \
  "$(ratio "$ours_put" "$redis_set")" "0.30"
