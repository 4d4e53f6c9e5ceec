#!/usr/bin/env bash
# The real program under Xvfb, with xdg-open replaced on the PATH by a
# recorder: what a desktop would receive from "Help Online", "E-mail me" and
# the homepage, chosen through the menu as a player does.
#   desktop-links.sh PROGRAM
# Exit 77 (skipped) when Xvfb or xdotool is missing, unless CI=true.
set -euo pipefail
program="$(realpath "$1")"

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "needs $tool (apt-get install xvfb xdotool; scripts/test.sh installs both)"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done

source "$(dirname "${BASH_SOURCE[0]}")/real-program.sh"
# Without the question before the web site, so that each command goes straight through.
player_folder "$program" 's/^web=1\r\?$/web=0\r/'

mkdir -p "$work/bin"
cat > "$work/bin/xdg-open" <<'RECORDER'
#!/bin/sh
printf '%s\n' "$*" >> "$ZD_LINKS"
RECORDER
chmod +x "$work/bin/xdg-open"
export ZD_LINKS="$work/links"
: > "$ZD_LINKS"

start_xvfb
unset BROWSER DESKTOP_SESSION XDG_CURRENT_DESKTOP QT_QPA_PLATFORM
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

PATH="$work/bin:$PATH" "$program" --home "$home" >"$work/program.log" 2>&1 &
pids+=($!)
window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Zorvane Dice 99$' | head -1)"
[ -n "$window" ] || { echo "the window never appeared"; cat "$work/program.log"; exit 1; }

# Opens the menu with a right click on the board and presses the keys of the
# submenu and the item; waits for the recorder's next line.
choose() {
  local before
  before="$(wc -l < "$ZD_LINKS")"
  xdotool mousemove --window "$window" 300 200 click 3
  sleep 0.3
  xdotool key "$@"
  for _ in $(seq 100); do
    [ "$(wc -l < "$ZD_LINKS")" -gt "$before" ] && return 0
    sleep 0.05
  done
  echo "nothing reached the desktop after the keys $*"
  return 1
}
choose h h   # Help, Help Online
choose h m   # Help, E-mail me
choose w z   # Web, Visit Zorvane Dice homepage

expected="file://$(realpath "$(dirname "$program")")/help/index.html
mailto:author@zorvane-dice.example?subject=About%20Zorvane%20Dice
https://zorvane-dice.example/"
if [ "$(cat "$ZD_LINKS")" != "$expected" ]; then
  echo "the desktop received:"; cat "$ZD_LINKS"
  echo "expected:"; echo "$expected"
  exit 1
fi
echo "the desktop received:"; cat "$ZD_LINKS"
