#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Trivexa needs.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev
  libcurl4-openssl-dev nlohmann-json3-dev rapidjson-dev libtomlplusplus-dev libcli11-dev
  libboost-dev libboost-system-dev libsqlite3-dev libpq-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  postgresql xvfb xauth librsvg2-bin sox fonts-dejavu-core curl time python3
  desktop-file-utils dpkg-dev
  clang libclang-rt-dev clang-format
  chromium
)
# Node.js and npm for the console's browser test: Debian's, unless the machine has them already
# (a Node.js that bundles npm conflicts with Debian's npm package).
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then packages+=(nodejs npm); fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
