#!/usr/bin/env bash
# Rebuilds the game's art: assets/ui (icons, category pictures, backgrounds, title),
# packaging/icons (the launcher icon), assets/fonts (DejaVu Sans, which has the rupee sign) and assets/sounds.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"

packages=(librsvg2-bin pngquant optipng fonts-dejavu-core fontconfig sox libsox-fmt-all)
# Some machines bring npm with their own nodejs build; Debian's packages serve elsewhere.
command -v npm >/dev/null || packages+=(nodejs npm)

install_tools() {
  local missing=() sudo_cmd=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Palette-reduces a PNG when that keeps it looking the same, then recompresses it losslessly.
# Backgrounds stay full colour: their wide soft gradients would show bands with a palette.
optimise_png() {
  local status=0
  case "$1" in */backgrounds/*) optipng -quiet -o2 -strip all "$1"; return ;; esac
  pngquant --force --skip-if-larger --speed 1 --quality 85-100 --strip --ext .png "$1" || status=$?
  # 98: the result would be larger, 99: the quality would drop; both keep the original.
  if [ "$status" -ne 0 ] && [ "$status" -ne 98 ] && [ "$status" -ne 99 ]; then return "$status"; fi
  optipng -quiet -o2 -strip all "$1"
}
export -f optimise_png

render_pictures() {
  local scratch="$1"
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  node "$here/render.mjs" "$scratch/ui" "$scratch/svg"
  find "$scratch/ui" -name '*.png' -print0 | xargs -0 -P "$(nproc)" -I{} bash -c 'optimise_png "$1"' _ {}
  # The emoji artwork's licence travels with the pictures made from it.
  cp /usr/share/common-licenses/Apache-2.0 "$scratch/ui/LICENSE-Apache-2.0.txt"
  rm -rf "$root/assets/ui"
  mkdir -p "$root/assets"
  mv "$scratch/ui" "$root/assets/ui"
}

# The launcher icon in the hicolor sizes, for the installed desktop entry.
render_app_icon() {
  local scratch="$1" icons="$root/packaging/icons"
  node "$here/render_app_icon.mjs" "$scratch/icons" "$scratch/icon-svg"
  find "$scratch/icons" -name '*.png' -print0 | xargs -0 -P "$(nproc)" -I{} bash -c 'optimise_png "$1"' _ {}
  rm -rf "$icons"
  mv "$scratch/icons" "$icons"
}

has_rupee_sign() {
  # fc-query prints the character set as hex ranges such as "20b8-20ba".
  local range lo hi
  for range in $(fc-query --format='%{charset}' "$1"); do
    lo=$((16#${range%-*}))
    hi=$((16#${range#*-}))
    if [ $((0x20B9)) -ge "$lo" ] && [ $((0x20B9)) -le "$hi" ]; then return 0; fi
  done
  return 1
}

copy_fonts() {
  local from=/usr/share/fonts/truetype/dejavu fonts="$root/assets/fonts"
  mkdir -p "$fonts"
  for font in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
    has_rupee_sign "$from/$font" || { echo "$font has no rupee sign (U+20B9)" >&2; exit 1; }
    cp "$from/$font" "$fonts/$font"
  done
  cp /usr/share/doc/fonts-dejavu-core/copyright "$fonts/LICENSE-DejaVu.txt"
}

install_tools
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
render_pictures "$scratch"
render_app_icon "$scratch"
copy_fonts
"$here/make_sounds.sh"
echo "assets/ui: $(find "$root/assets/ui" -name '*.png' | wc -l) pictures, $(du -sh "$root/assets/ui" | cut -f1)"
