#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
if [ -f scripts/test-postgres.sh ]; then
  # Gives the store tests a real PostgreSQL on loopback for this run.
  source scripts/test-postgres.sh
fi
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer (CMakePresets.json).
cmake --preset asan >/dev/null
cmake --build --preset asan --parallel "$(nproc)"
ctest --preset asan --parallel "$(nproc)"

# Every fuzz harness still builds and runs: a few seconds each from its seeds.
bash scripts/fuzz.sh 5
