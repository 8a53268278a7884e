#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR and runs the installed programs from another
# folder with a bare environment, so only what was installed can serve them: the game plays
# a scripted first launch, the server serves an installed picture with no content or settings
# flags, both answer --version and refuse a bad flag with 2; the desktop entry validates and
# cpack makes the Debian packages, whose unpacked game plays the first launch too.
# Usage: run.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
server_pid=
cleanup() {
  if [ -n "$server_pid" ]; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr > "$work/install.log"
bin=$stage/usr/bin
share=$stage/usr/share

mkdir -p "$work/home" "$work/elsewhere"
cd "$work/elsewhere"
# A command rather than a function, so that a program started in the background is the job itself.
bare=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config"
  XDG_DATA_HOME="$work/home/.local/share" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy)
# Output naming the source or build tree means something came from there.
untouched() { ! grep -F -e "$source/" -e "$build/" "$1" >/dev/null || fail "$2 reached into the source or build tree"; }

echo "--version and bad usage"
"${bare[@]}" "$bin/trivexa" --version | grep -Eq '^trivexa [0-9]+\.[0-9]+\.[0-9]+' || fail "trivexa --version"
"${bare[@]}" "$bin/trivexa-server" --version | grep -Eq '^trivexa-server [0-9]+\.[0-9]+\.[0-9]+' || fail "trivexa-server --version"
for program in trivexa trivexa-server; do
  status=0
  "${bare[@]}" "$bin/$program" --no-such-flag > /dev/null 2>&1 || status=$?
  [ "$status" -eq 2 ] || fail "$program --no-such-flag ended with $status, not 2"
done

echo "the game's first launch"
cp "$(dirname "$0")/first_launch.txt" .
"${bare[@]}" timeout 120 "$bin/trivexa" --headless --no-house-ads --seed 7 --log-level debug --script first_launch.txt \
  > game.log 2>&1 || { cat game.log; fail "the installed game's first launch"; }
grep -Fq "DEBUG: Assets from $share/trivexa/assets" game.log || fail "the game did not take the installed assets"
grep -Fq "Upload Sucessfull" game.log || fail "the first launch stored no record"
untouched game.log "the game"

echo "the server"
# Its data where a service's would be (as root it would otherwise use /var/lib/trivexa).
"${bare[@]}" STATE_DIRECTORY="$work/state" "$bin/trivexa-server" --listen 127.0.0.1:0 > server.out 2> server.err &
server_pid=$!
for _ in $(seq 100); do
  grep -q "listening on" server.out && break
  kill -0 "$server_pid" 2>/dev/null || { cat server.err; fail "the installed server stopped"; }
  sleep 0.1
done
line=$(grep "listening on" server.out) || fail "the server did not listen in 10 s"
[[ "$line" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z\ info\ trivexa-server\ listening\ on ]] ||
  fail "the server's line has no time and level: $line"
port=${line##*:}
picture=$(cd "$share/trivexa/content/QuizGame" && find . -name '*.png' | sort | sed -n 1p)
picture=${picture#./}
curl --silent --fail --max-time 10 -o served.png "http://127.0.0.1:$port/Games_and_Apps/trivexa/QuizGame/$picture" ||
  fail "GET of the installed picture $picture"
cmp -s served.png "$share/trivexa/content/QuizGame/$picture" || fail "the served picture differs from the installed one"
kill -TERM "$server_pid"
wait "$server_pid" || fail "the server did not stop cleanly"
server_pid=
untouched server.out "the server"
untouched server.err "the server"
[ -s "$work/state/trivexa.sqlite3" ] || fail "the server kept no store in its state folder"

echo "the desktop entry and icons"
desktop-file-validate "$share/applications/trivexa.desktop" || fail "desktop-file-validate"
for size in 16 32 48 128 256; do
  [ -s "$share/icons/hicolor/${size}x${size}/apps/trivexa.png" ] || fail "no ${size}px icon"
done
grep -Fxq "ExecStart=/usr/bin/trivexa-server --config /etc/trivexa/trivexa-server.toml" \
  "$stage/usr/lib/systemd/system/trivexa-server.service" || fail "the service's ExecStart"
[ -s "$stage/etc/trivexa/trivexa-server.toml" ] || fail "no example server settings in /etc/trivexa"

echo "the Debian packages"
timeout 240 cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/packages" > "$work/cpack.log" 2>&1 ||
  { tail -n 30 "$work/cpack.log"; fail "cpack -G DEB"; }
for package in trivexa trivexa-server trivexa-data; do
  deb=$(find "$work/packages" -maxdepth 1 -name "${package}_*.deb" | sed -n 1p)
  [ -n "$deb" ] || fail "no $package package"
  dpkg-deb --info "$deb" > "$work/$package.info"
done
grep -q "Depends:.*trivexa-data.*libsdl2-2.0-0" "$work/trivexa.info" || fail "trivexa declares no SDL dependency"
grep -q "Depends:.*trivexa-data.*libsqlite3-0" "$work/trivexa-server.info" || fail "trivexa-server declares no SQLite dependency"

echo "the packages' contents"
# The game and its data package hold all it needs: unpacked together, it plays a first launch.
unpacked=$work/unpacked
for package in trivexa trivexa-data trivexa-server; do
  dpkg-deb --extract "$(find "$work/packages" -maxdepth 1 -name "${package}_*.deb" | sed -n 1p)" "$unpacked"
done
rm -rf "$work/home"
mkdir -p "$work/home"
"${bare[@]}" timeout 120 "$unpacked/usr/bin/trivexa" --headless --no-house-ads --seed 7 --script first_launch.txt \
  > packaged-game.log 2>&1 || { cat packaged-game.log; fail "the packaged game's first launch"; }
"${bare[@]}" "$unpacked/usr/bin/trivexa-server" --version | grep -q '^trivexa-server ' || fail "the packaged server"
[ -s "$unpacked/etc/trivexa/trivexa-server.toml" ] || fail "the server package holds no /etc/trivexa/trivexa-server.toml"
echo "installed programs ran from $work/elsewhere; packages built"
