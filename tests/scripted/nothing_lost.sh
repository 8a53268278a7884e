#!/usr/bin/env bash
# The player's progress and money survive refused saves, stops and restarts: the real game,
# offscreen, against a real trivexa-server on loopback. Usage: nothing_lost.sh GAME SERVER REPO
set -euo pipefail
game=$1
server_bin=$2
repo=$3
work=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"
refuse=$work/refuse-saves
port=0

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_server() {
  "$server_bin" --listen "127.0.0.1:$port" --data-dir "$work/server" --content-dir "$repo/content" \
    --redeem-settings "$repo/assets/redeem_settings.json" --no-access-log --refuse-saves-while "$refuse" \
    > "$work/server.out" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
    if grep -q "listening on" "$work/server.out"; then break; fi
    sleep 0.1
  done
  port=$(sed -n 's/.*listening on 127.0.0.1:\([0-9]*\).*/\1/p' "$work/server.out")
  [ -n "$port" ] || fail "the server did not start: $(cat "$work/server.out")"
}

admin() { "$server_bin" admin --data-dir "$work/server" "$@"; }

# Runs the game on a script; extra arguments go to the game. Its log goes to NAME.log.
# Waits up to a minute until LOG has the game's "ReedemData : " line: the request was answered.
until_redeemed() {
  for _ in $(seq 1200); do
    if grep -q "ReedemData : " "$1" 2>/dev/null; then return; fi
    sleep 0.05
  done
}

play() {
  local name=$1
  shift
  "$game" --headless --no-house-ads --seed 7 --data-dir "$work/game" --server "http://127.0.0.1:$port" \
    --cloud-url "http://127.0.0.1:$port/players/" --geo-url "http://127.0.0.1:$port/geo" \
    --script "$work/$name.txt" "$@" > "$work/$name.log" 2>&1
}

# The stored document's value of a top-level key, as JSON text.
stored() {
  admin show "$(cat "$work/game/device-id")" | sed -n "s/.*\"$1\":\([^,}]*\).*/\1/p"
}

# A raw HTTP request on loopback, answer on stdout (bash's /dev/tcp: no client needed).
http() {
  local method=$1 path=$2 type=$3 body=$4
  exec 3<>"/dev/tcp/127.0.0.1/$port"
  printf '%s %s HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: %s\r\nContent-Length: %s\r\nConnection: close\r\n\r\n%s' \
    "$method" "$path" "$type" "${#body}" "$body" >&3
  cat <&3
  exec 3<&-
}

play_first_level='wait 2.5
tap MainScreen/Start
wait 1
tap LevelScreen/Categories/6
wait 1
tap SubLevelScreen/List/1/play
wait 1
tap-text PlayArea/AnsQueArea/Answers 366
wait 2
tap-text PlayArea/AnsQueArea/Answers Mars
wait 2
tap-text PlayArea/AnsQueArea/Answers Canberra
wait 2
tap-text PlayArea/AnsQueArea/Answers 7
wait 2
tap-text PlayArea/AnsQueArea/Answers Pacific Ocean
wait 2
tap CompleteScreeen/Card/Claim
wait 2
tap CompleteScreeen/Card/Level
wait 1
expect-text SubLevelScreen/Wallet/Coins/Text 110'

# Through the shop to gift card K with a mobile number.
redeem() {
  echo "wait 2.5
tap MainScreen/Start
wait 1
tap LevelScreen/Shop
wait 1
tap StoreScreen/Content/Card/Redeem/Open
wait 1
tap RedeemScreen/Content/Tabs/MoneyTab
wait 0.5
tap RedeemScreen/Content/MoneyRedeem/Row$1/Redeem
wait 0.5
tap RedeemScreen/RedeemPopUp/Card/Redeem
wait 0.5
type RedeemScreen/MobilePopUp/Card/MobileNo 5551234567
tap RedeemScreen/MobilePopUp/Card/Done"
}

start_server

echo "== first launch stores the default record"
printf 'wait-log Upload Sucessfull 20\nquit\n' > first.txt
play first
[ "$(stored Coin)" = 100 ] || fail "first record not stored"

echo "== a whole session of refused saves reaches the store at the next launch"
touch "$refuse"
printf 'wait-log Retrive Start 20\n%s\nexpect-shown NotSaved\ndump-record refused.json\nquit\n' "$play_first_level" > refused.txt
play refused || fail "refused session: $(tail -5 refused.log)"
grep -q "HTTP/1.1 503" refused.log || fail "no save was refused"
[ "$(stored Coin)" = 100 ] || fail "a refused save was stored"
[ -f game/unsent_record.json ] || fail "nothing kept unsent"
rm "$refuse"
printf 'wait-log Upload Sucessfull 20\nexpect-hidden NotSaved\nquit\n' > next.txt
play next || fail "next launch: $(tail -5 next.log)"
grep -q "Sending the record this device kept unsent" next.log || fail "the kept record was not sent"
[ "$(stored Coin)" = 110 ] || fail "the refused session was lost: Coin $(stored Coin)"
# General Knowledge: its first level done, five questions answered.
progress='"CompletedSubLevel":1,"CompletedSubQuestion":5'
grep -qF "$progress" refused.json || fail "the refused session did not finish the level"
admin show "$(cat game/device-id)" | grep -qF "$progress" || fail "the level's progress was lost"
[ ! -f game/unsent_record.json ] || fail "the stored copy was kept"

echo "== saves refused for a few seconds reach the store in the same session, no screen change"
touch "$refuse"
printf 'wait-log Retrive Start 20\nwait 2.5\ntap MainScreen/Start\nwait 1\nexpect-shown LevelScreen\nwait 1\nexpect-shown NotSaved\ndump-record behind.json\nwait-log Upload Sucessfull 60\nexpect-hidden NotSaved\nquit\n' > few.txt
play few &
game_pid=$!
for _ in $(seq 1200); do
  if [ -f behind.json ]; then break; fi
  sleep 0.05
done
rm -f "$refuse"
wait "$game_pid" || fail "few seconds: $(tail -5 few.log)"
[ "$(grep -c "HTTP/1.1 503" few.log)" -ge 1 ] || fail "no save was refused"

echo "== killed right after an accepted redemption: the money goes once"
# $3 on the stored record (the first line of admin show), as if converted from coins.
record=$(admin show "$(cat game/device-id)" | sed -n 1p | sed 's/"Doller":[^,}]*/"Doller":3/')
http PUT "/players/$(cat game/device-id).json" application/json "$record" | head -1 | grep -q 204 || fail "cannot store \$3"
printf 'wait-log Retrive Start 20\n%s\nwait-log ReedemData 20\nwait 600\nquit\n' "$(redeem 1)" > killed.txt
play killed &
game_pid=$!
until_redeemed killed.log
kill -9 "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
admin list | grep -q "^1	pending" || fail "the \$2 request was not accepted: $(tail -5 killed.log)"
[ "$(stored Doller)" = 1 ] || fail "stored balance after the kill: $(stored Doller)"
admin approve 1 > /dev/null
printf 'wait-log Retrive Start 20\n%s\nwait 3\ndump-record after_kill.json\nquit\n' "$(redeem 1)" > relaunch.txt
play relaunch || fail "relaunch: $(tail -5 relaunch.log)"
grep -q '"Doller":1[,}]' after_kill.json || fail "the relaunched game does not hold \$1: $(cat after_kill.json)"
! grep -q "Purchased Gift in 2" relaunch.log || fail "a second \$2 was sent"
form="mobile_no=5551234567&currency=2&payment_type=Paypal&is_indian=False&currency_type=Doller&android_id=$(cat game/device-id)&status=0"
http POST /Games_and_Apps/trivexa/database.php application/x-www-form-urlencoded "$form" | tail -1 | grep -q "^0balance too low" ||
  fail "the server accepted \$2 of \$1"
[ "$(stored Doller)" = 1 ] || fail "stored balance after relaunch: $(stored Doller)"

echo "== a rejection gives the money back once, with the game closed"
printf 'wait-log Retrive Start 20\n%s\nwait-log ReedemData 20\nwait 2\nquit\n' "$(redeem 0)" > one.txt
play one || fail "\$1 request: $(tail -5 one.log)"
[ "$(stored Doller)" = 0 ] || fail "stored balance after the \$1 card: $(stored Doller)"
admin reject 2 > /dev/null
printf 'wait-log Retrive Start 20\nwait 2.5\ntap MainScreen/Start\nwait 2\ndump-record closed.json\nquit\n' > closed.txt
play closed || fail "after rejection: $(tail -5 closed.log)"
grep -q '"Doller":1[,}]' closed.json || fail "the rejected \$1 is not back: $(cat closed.json)"
[ "$(stored Doller)" = 1 ] || fail "stored balance after the rejection: $(stored Doller)"

echo "== a rejection gives the money back once, with the game running"
printf 'wait-log Retrive Start 20\n%s\nwait-log ReedemData 20\nwait-file rejected 60\ntap StoreScreen/Content/Card/Close\nwait-log The server changed the balance by 1 30\ndump-record running.json\nquit\n' "$(redeem 0)" > running.txt
# The game plays on until the shell has rejected the request; the save after it brings the $1 back.
play running &
game_pid=$!
until_redeemed running.log
admin reject 3 > /dev/null
touch rejected
wait "$game_pid" || fail "running game: $(tail -5 running.log)"
grep -q '"Doller":1[,}]' running.json || fail "the running game did not get its \$1 back: $(cat running.json)"
[ "$(stored Doller)" = 1 ] || fail "stored balance with the game running: $(stored Doller)"
admin reject 3 > /dev/null 2>&1 && fail "a request was rejected twice"
[ "$(admin ledger "$(cat game/device-id)" | wc -l)" = 5 ] || fail "ledger: $(admin ledger)"

echo "== file:// cloud addresses save atomically or stop the start"
mkdir cloud
printf 'wait-log Upload Sucessfull 20\nquit\n' > local.txt
"$game" --headless --no-house-ads --data-dir "$work/local" --server "http://127.0.0.1:$port" \
  --cloud-url "file://$work/cloud/" --geo-url "http://127.0.0.1:$port/geo" --script local.txt > local.log 2>&1 ||
  fail "file:// run: $(tail -5 local.log)"
grep -q '"Coin":100' "cloud/$(cat local/device-id).json" || fail "file:// save wrote nothing"
if "$game" --headless --data-dir "$work/local" --cloud-url "file://$work/none/" --script local.txt > none.log 2>&1; then
  fail "a missing file:// folder did not stop the start"
fi
grep -q "must name an existing folder" none.log || fail "no clear error: $(cat none.log)"
echo "all kept"
