#!/usr/bin/env bash
# Runs the real window under a private Xvfb, plays a turn (roll, book Chance),
# holds two dice of the next turn's roll and saves a screenshot of the window.
#   scripts/screenshot.sh [OUTPUT.png] [SCALE]
# OUTPUT defaults to docs/screenshot.png; SCALE (QT_SCALE_FACTOR) to 1.
# ZD_BACKGROUND names a background file of the program folder (as unpacked
# there) to show instead of the default one.
# Uses the program built in $ZD_BUILD (default: build/); builds it when missing.
set -euo pipefail
ZD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ZD_BUILD="$(realpath -m "${ZD_BUILD:-$ZD_ROOT/build}")"
out="$(realpath -m "${1:-$ZD_ROOT/docs/screenshot.png}")"
scale="${2:-1}"
program="$ZD_BUILD/bin/zorvane-dice"

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshot.sh needs $tool (apt-get install xvfb xdotool imagemagick)" >&2; exit 1; }
done
if [ ! -x "$program" ]; then
  source "$ZD_ROOT/scripts/common.sh"
  configure_and_build "$ZD_BUILD"
fi

# Xvfb picks a free display and writes its number once it accepts clients.
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb=$!
app=""
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -f "$display_file"
  [ -n "${home:-}" ] && rm -rf "$home"
}
trap cleanup EXIT
for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
[ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$display_file")"

# A folder of its own, so that the game played here leaves the build's settings alone.
home="$(mktemp -d)"
# The board shows a top ten as a player's stands after some evenings of play
# (made up here): the shipped settings with the rows filled in.
top_ten="Astrid:512 Mateo:487 Yuki:463 Zorvane:441 Leila:418 Oskar:396 Priya:377 Tomasz:352 Ines:331 Kwame:309"
awk -v rows="$top_ten" -v background="${ZD_BACKGROUND:+$home/$ZD_BACKGROUND}" '
  BEGIN { n = split(rows, row, " ") }
  { sub(/\r$/, "") }
  /^\[/ { inTop = ($0 == "[Top10]"); inPath = ($0 == "[Path]") }
  inTop && /^(na|po|ke)[0-9]=/ { next }
  inPath && background != "" && /^bg=/ { printf "bg=%s\r\n", background; next }
  { printf "%s\r\n", $0 }
  $0 == "[Top10]" {
    for (k = 1; k <= n; k++) {
      split(row[k], part, ":")
      d = k % 10
      printf "na%d=%s\r\npo%d=%s\r\nke%d=0\r\n", d, part[1], d, part[2], d
    }
  }' "$ZD_BUILD/bin/ZD.ini" >"$home/ZD.ini"
QT_SCALE_FACTOR="$scale" "$program" --home "$home" &
app=$!
# The main window, 558 x 464 pixels at this scale; the splash screen may come first.
size="$(( 558 * scale ))x$(( 464 * scale ))"
window=""
for _ in $(seq 100); do
  for id in $(xdotool search --onlyvisible --name 'Zorvane Dice 99' 2>/dev/null); do
    xdotool getwindowgeometry "$id" | grep -q "Geometry: $size" && window="$id"
  done
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the main window did not appear" >&2; exit 1; }

# Window coordinates of the layout at this scale (15 twips a pixel), below the
# menu bar (about 22 pixels; the targets are larger than its variation).
menubar=$(( 22 * scale ))
at() { echo $(( $1 * scale / 15 )) $(( $2 * scale / 15 + menubar )); }
click() { xdotool mousemove --window "$window" $(at "$1" "$2") click 1; sleep 0.4; }
click 6247 2962          # Roll
click 2302 5557          # book Chance; the next turn rolls by itself
sleep 0.6
click 2865 1942          # hold die 2
click 5655 1942          # hold die 5
xdotool mousemove --window "$window" 0 0
sleep 0.5
mkdir -p "$(dirname "$out")"
import -window "$window" "$out"
echo "Saved $out"
