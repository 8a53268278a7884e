#!/usr/bin/env bash
# Takes every screenshot of docs/screens again: at 540 x 960 (here), at 1080 x 1920
# (1080x1920/) and at 1080 x 1920 under an 88-pixel notch (safe-area-top-88/).
# Usage: docs/screens/take.sh [GAME]   (GAME defaults to build/bin/trivexa)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
game="$(realpath "${1:-$here/../../build/bin/trivexa}")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A new player's walk through every screen, with the house banner.
tour() {
    local out="$1"; shift
    mkdir -p "$out"
    (cd "$out" && "$game" --headless --seed 7 --data-dir "$work/tour-data-$(basename "$out")" "$@" \
        --script "$here/tour.txt")
}

# The stored record: a new player's, with levels in every state, money and medals.
stored_record() {
    local cloud="$work/cloud"
    mkdir -p "$cloud"
    printf 'wait-log Retrive 20\nwait 3\ndump-record %s\nquit\n' "$work/record.json" > "$work/dump.txt"
    "$game" --headless --no-house-ads --data-dir "$work/stored-data" --cloud-url "file://$cloud/" \
        --script "$work/dump.txt" 2> "$work/dump.log"
    # The first launch stored a new player's record there under the device's name.
    local document
    document="$(find "$cloud" -name '*.json' | sed -n 1p)"
    [ -n "$document" ] || { cat "$work/dump.log"; echo "take.sh: the first launch stored no record" >&2; exit 1; }
    python3 - "$work/record.json" "$document" <<'PY'
import json, sys
record = json.load(open(sys.argv[1]))
logos = record["NoOfSubLevel"][0]
logos["CompletedSubLevel"] = 4
logos["CompleteLevel"] = [5, 8, 3, 10, 0, 0, 0]
logos["LevelTimer"][1]["LevelTime"] = 125
record["NoOfSubLevel"][2]["CompletedSubQuestion"] = 400
record["Coin"] = 1250
record["Doller"] = 2.5
json.dump(record, open(sys.argv[2], "w"))
PY
}

stored() {
    local out="$1"; shift
    (cd "$out" && "$game" --headless --no-house-ads --data-dir "$work/stored-data" \
        --cloud-url "file://$work/cloud/" "$@" --script "$here/stored.txt")
}

stored_record
for variant in "$here" "$here/1080x1920" "$here/safe-area-top-88"; do
    case "$variant" in
        */1080x1920) flags=(--width 1080 --height 1920) ;;
        */safe-area-top-88) flags=(--width 1080 --height 1920 --safe-area-top 88) ;;
        *) flags=() ;;
    esac
    tour "$variant" "${flags[@]}"
    stored "$variant" "${flags[@]}"
done
# Smaller files, same look.
if command -v pngquant > /dev/null; then
    find "$here" -name '*.png' ! -name 'content_*' -newer "$here/tour.txt" -print0 |
        xargs -0 -r pngquant --force --skip-if-larger --quality 85-100 --strip --ext .png || true
fi
