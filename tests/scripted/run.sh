#!/usr/bin/env bash
# Plays one scripted-play file on the real game, offscreen, against its embedded local server,
# as a first launch in a fresh data folder. Usage: run.sh GAME SCRIPT [FLAGS...]; the flags
# replace the default --no-house-ads.
set -euo pipefail
game=$1
script=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
shift 2
flags=("$@")
[ ${#flags[@]} -eq 0 ] && flags=(--no-house-ads)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
# Only the settings given here: no settings file of the user running the tests.
export XDG_CONFIG_HOME="$work/config"
"$game" --headless "${flags[@]}" --seed 7 --data-dir "$work/data" --script "$script"
