#!/usr/bin/env bash
# Rebuilds assets/question_bank.json and the picture tree content/QuizGame/ from questions/ and
# the art packages named in package.json.
set -euo pipefail
cd "$(dirname "$0")"

# Each command and the Debian package that brings it.
declare -A tools=([rsvg-convert]=librsvg2-bin [pngquant]=pngquant [python3]=python3 [npm]=npm)
missing=()
for command in "${!tools[@]}"; do
  command -v "$command" >/dev/null || missing+=("${tools[$command]}")
done
dpkg-query -W -f='${Status}' fonts-dejavu-core 2>/dev/null | grep -q "install ok installed" ||
  missing+=(fonts-dejavu-core)
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

npm ci --no-audit --no-fund
python3 build_content.py
# Flat artwork loses nothing visible in a 256-colour palette and shrinks to a third.
find ../../content/QuizGame -name '*.png' -print0 |
  xargs -0 -P "$(nproc)" -n 16 pngquant --force --skip-if-larger --strip --quality 70-95 --ext .png
echo "pictures: $(find ../../content/QuizGame -name '*.png' | wc -l), $(du -sh ../../content/QuizGame | cut -f1)"
