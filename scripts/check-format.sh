#!/usr/bin/env bash
# Fails when a C++ file in the tree differs from the layout in .clang-format, naming the lines.
# Run `clang-format -i FILE...` to lay files out.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
