#!/usr/bin/env bash
# Builds the game and starts it; extra arguments go to the game (see `build/bin/trivexa --help`).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
exec build/bin/trivexa "$@"
