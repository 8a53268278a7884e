#!/usr/bin/env bash
# Process start to the first drawn frame, and the peak memory of a scripted run of the game,
# both offscreen against the embedded local server. Run after a build: bench/startup_and_memory.sh
set -euo pipefail
cd "$(dirname "$0")/.."
game=build/bin/trivexa
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo quit > "$work/first-frame.txt"
cat > "$work/play.txt" <<'SCRIPT'
wait-log Upload Sucessfull 20
wait 2.5
tap MainScreen/Start
wait 1
tap LevelScreen/Categories/6
wait 1
tap SubLevelScreen/List/1/play
wait 2
screenshot play.png
quit
SCRIPT

echo "start to first frame (5 runs, whole process including shutdown):"
for _ in 1 2 3 4 5; do
  /usr/bin/time -f "  %e s" "$game" --headless --no-house-ads --script "$work/first-frame.txt" --data-dir "$work/data" 2>&1 >/dev/null | tail -1
done
echo "peak memory of a scripted run (first launch, then into a level):"
(cd "$work" && /usr/bin/time -f "  %M KB" "$OLDPWD/$game" --headless --no-house-ads --script play.txt --data-dir "$work/fresh" 2>&1 >/dev/null | tail -1)
