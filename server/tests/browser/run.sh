#!/usr/bin/env bash
# Runs the operator console's browser test: installs puppeteer-core from the committed lock
# into the build folder (never a browser: it drives the installed chromium), then runs it.
#   run.sh SERVER_BINARY SOURCE_DIR BUILD_DIR
# Exit 77 (skipped) when node or chromium is not installed.
set -euo pipefail

server_binary=$1 source_dir=$2 build_dir=$3
here=$(cd "$(dirname "$0")" && pwd)
chromium=${CHROMIUM:-/usr/bin/chromium}

if ! command -v node >/dev/null || ! command -v npm >/dev/null; then echo "node and npm are not installed"; exit 77; fi
if [ ! -x "$chromium" ]; then echo "$chromium is not installed (scripts/install-deps.sh)"; exit 77; fi

work=$build_dir/console-browser-test
mkdir -p "$work"
cp "$here/package.json" "$here/package-lock.json" "$here/console_test.mjs" "$work/"
# npm ci again only when the lock changed.
if ! cmp -s "$work/package-lock.json" "$work/node_modules/.installed-lock" 2>/dev/null; then
  (cd "$work" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  cp "$work/package-lock.json" "$work/node_modules/.installed-lock"
fi
cd "$work"
CHROMIUM=$chromium exec node console_test.mjs "$server_binary" "$source_dir"
