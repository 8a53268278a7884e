#!/usr/bin/env bash
# Rebuilds assets/sounds: click, correct and wrong effects and a calm music loop, all synthesised with sox.
set -euo pipefail

# The same random numbers on every run (pluck noise, dither), so a rebuild gives the same files.
export SOX_OPTS="-R"

root="$(cd "$(dirname "$0")/../.." && pwd)"
out="$root/assets/sounds"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

rate=44100
fmt=(-r "$rate" -c 1 -b 16)

# tone FILE SECONDS WAVE FREQ [effects...]: one note with a soft attack and release.
tone() {
  local file="$1" seconds="$2" wave="$3" freq="$4"
  shift 4
  sox -n "${fmt[@]}" "$file" synth "$seconds" "$wave" "$freq" "$@"
}

# note FILE SECONDS FREQ: a plucked note that dies away within its length.
note() {
  tone "$1" "$2" pluck "$3" fade q 0.005 "$2" "$(awk "BEGIN{print $2*0.6}")"
}

make_click() {
  tone "$work/click.wav" 0.06 sine 1500-750 fade h 0.002 0.06 0.05 gain -14
  sox "$work/click.wav" "$out/click.wav"
}

make_correct() {
  # A rising major arpeggio, each note ringing under the next.
  local i=0 parts=()
  for f in 1046.50 1318.51 1567.98 2093.00; do
    note "$work/c$i.wav" 0.3 "$f"
    sox "$work/c$i.wav" "$work/cp$i.wav" pad "$(awk "BEGIN{print $i*0.07}")"
    parts+=("$work/cp$i.wav")
    i=$((i + 1))
  done
  sox -m "${parts[@]}" "$work/correct.wav" trim 0 0.45 fade q 0 0.45 0.12 lowpass 4500 gain -n -9
  sox "$work/correct.wav" "$out/correct.wav"
}

make_wrong() {
  # Two soft falling notes, low-passed so they sound gentle rather than harsh.
  tone "$work/w0.wav" 0.16 triangle 392.00 fade q 0.005 0.16 0.05
  tone "$work/w1.wav" 0.24 triangle 311.13 fade q 0.005 0.24 0.16
  sox "$work/w0.wav" "$work/w1.wav" "$work/wrong.wav" lowpass 1800 gain -n -10
  sox "$work/wrong.wav" "$out/wrong.wav"
}

# Chords of the loop, one per bar: root, third, fifth (Hz).
chords=(
  "261.63 329.63 392.00" "220.00 261.63 329.63" "174.61 220.00 261.63" "196.00 246.94 293.66"
  "261.63 329.63 392.00" "220.00 261.63 329.63" "174.61 220.00 261.63" "196.00 246.94 392.00"
)
bar=3.0
step=0.375

make_bar() {
  local n="$1" r t f
  read -r r t f <<<"${chords[$n]}"
  local pad=() arp=()
  for freq in "$r" "$t" "$f"; do
    tone "$work/p${n}_$freq.wav" "$bar" sine "$freq" fade q 0.4 "$bar" 0.6
    pad+=("$work/p${n}_$freq.wav")
  done
  sox -m "${pad[@]}" "$work/pad$n.wav" gain -n -20
  local k=0
  for freq in "$r" "$t" "$f" "$(awk "BEGIN{print $r*2}")" "$f" "$t" "$r" "$f"; do
    note "$work/a${n}_$k.wav" "$step" "$(awk "BEGIN{print $freq*2}")"
    arp+=("$work/a${n}_$k.wav")
    k=$((k + 1))
  done
  sox "${arp[@]}" "$work/arp$n.wav" gain -n -14
  note "$work/bass$n.wav" "$bar" "$(awk "BEGIN{print $r/2}")"
  sox "$work/bass$n.wav" "$work/bassq$n.wav" gain -n -16
  sox -m "$work/pad$n.wav" "$work/arp$n.wav" "$work/bassq$n.wav" "$work/bar$n.wav"
}

make_music() {
  local bars=()
  for n in "${!chords[@]}"; do
    make_bar "$n"
    bars+=("$work/bar$n.wav")
  done
  sox "${bars[@]}" "$work/loop.wav"
  # Reverb on three copies, keeping the middle one, so the echo carries over the loop point.
  local length
  length="$(soxi -D "$work/loop.wav")"
  sox -V1 "$work/loop.wav" "$work/loop.wav" "$work/loop.wav" "$work/wet.wav" lowpass 3200 reverb 40 50 70 trim "$length" "$length" gain -n -6
  # A few milliseconds of fade at both ends keep the codec's edges from clicking at the loop point.
  sox "$work/wet.wav" -C 4 "$out/music.ogg" fade q 0.005 -0 0.005
}

# check FILE MIN MAX: the file lasts between MIN and MAX seconds.
check_length() {
  local seconds
  seconds="$(soxi -D "$out/$1")"
  printf '%s  %ss\n' "$1" "$seconds"
  awk -v s="$seconds" -v lo="$2" -v hi="$3" 'BEGIN { exit !(s >= lo && s <= hi) }' ||
    { echo "$1 should last $2 to $3 s" >&2; exit 1; }
}

make_click
make_correct
make_wrong
make_music
check_length click.wav 0.02 0.5
check_length correct.wav 0.1 0.5
check_length wrong.wav 0.1 0.5
check_length music.ogg 20 30
