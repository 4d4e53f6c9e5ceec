#!/usr/bin/env bash
# Memory of the game through a played game with its sounds, against a bare Qt
# window of the same round, under a private Xvfb with a session bus and a
# private PulseAudio whose null sink plays every sound for real:
#   bench/startup/played-game.sh [ROUNDS]        (default 3)
# Each round starts the game (splash off), clicks Roll, then each of the
# twenty categories in turn (a box that opens takes its default answer), and
# reads the game's peak memory at rest, after the first roll and its sound,
# and at the end. It prints the medians with their ratios to the bare
# window's peak, and how long after its cause each sound of the last round
# was asked for (ZD_TRACE=1). The click positions are those of Form1's
# layout (twips / 15, below the menu bar).
set -euo pipefail
rounds="${1:-3}"
source "$(dirname "${BASH_SOURCE[0]}")/programs.sh"
for tool in Xvfb xdotool dbus-daemon pulseaudio; do
  command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
done

scratch="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
[ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$scratch/display")"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-daemon --session --fork --print-address=5 --print-pid=6 5>"$scratch/bus" 6>"$scratch/bus-pid"
pids+=("$(cat "$scratch/bus-pid")")
export DBUS_SESSION_BUS_ADDRESS="$(cat "$scratch/bus")"
printf '%s\n' "load-module module-null-sink sink_name=heard" "set-default-sink heard" \
  "load-module module-native-protocol-unix auth-anonymous=1 socket=$scratch/pulse" >"$scratch/server.pa"
pulseaudio -n -F "$scratch/server.pa" --exit-idle-time=-1 --daemonize=no --use-pid-file=no \
  >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -S "$scratch/pulse" ] && break; sleep 0.05; done
[ -S "$scratch/pulse" ] || { echo "PulseAudio did not start" >&2; exit 1; }
export PULSE_SERVER="unix:$scratch/pulse"

home="$scratch/home"
"$probe" --settle 100 "$real" --home "$home" >/dev/null 2>&1 || true
sed -i 's/^splash=.*/splash=312\r/' "$home/ZD.ini"  # the value that turns the splash off

peak() { awk '$1 == "VmHWM:" { print $2 }' "/proc/$1/status"; }
# Answers the box that is open, if any, with its default button.
answerBox() {
  local box
  box="$(xdotool search --onlyvisible --name '.' 2>/dev/null | grep -vx "$1" | head -1 || true)"
  [ -n "$box" ] && { xdotool key --window "$box" Return 2>/dev/null || true; sleep 0.4; }
  return 0
}

# Columns: the bare window's peak, the game's at rest, after the first roll, at the end (KiB).
: >"$scratch/rounds"
for _ in $(seq "$rounds"); do
  plain="$("$probe" "$bare" 2>/dev/null | awk '{ print $5 }')"
  ZD_TRACE=1 "$real" --home "$home" 2>"$scratch/trace" &
  game=$!
  window="$(xdotool search --sync --onlyvisible --name 'Zorvane' | head -1)"
  sleep 0.5
  rest="$(peak "$game")"
  xdotool mousemove --window "$window" 416 215 click 1  # Roll
  sleep 1.2
  rolled="$(peak "$game")"
  # The twenty categories: three columns of rows 30 pixels apart.
  for x in 38 151 283; do
    for row in 0 1 2 3 4 5 6; do
      [ "$x" = 38 ] && [ "$row" = 6 ] && continue
      xdotool mousemove --window "$window" "$x" $((208 + 30 * row)) click 1
      sleep 0.4
      answerBox "$window"
      sleep 0.9
    done
  done
  for _ in 1 2 3; do sleep 1; answerBox "$window"; done  # the game's end and its boxes
  echo "$plain $rest $rolled $(peak "$game")" >>"$scratch/rounds"
  kill "$game"
  wait "$game" 2>/dev/null || true
done

awk -v n="$rounds" '
  function median(a, k,   i, j, t) {
    for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return (k % 2) ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
  }
  { b[NR] = $1 / 1024; r[NR] = $2 / 1024; f[NR] = $3 / 1024; e[NR] = $4 / 1024
    rr[NR] = $2 / $1; rf[NR] = $3 / $1; re[NR] = $4 / $1 }
  END {
    printf "Peak memory through a played game, %d rounds (medians)\n\n", n
    printf "  bare window                  %6.1f MiB\n", median(b, n)
    printf "  game at rest                 %6.1f MiB  %.2fx\n", median(r, n), median(rr, n)
    printf "  after the first roll sounded %6.1f MiB  %.2fx\n", median(f, n), median(rf, n)
    printf "  after twenty bookings        %6.1f MiB  %.2fx\n", median(e, n), median(re, n)
  }' "$scratch/rounds"

echo
# A sound that follows an input is asked for by it; the sounds an automatic
# roll plays follow its timer, which the trace does not show.
awk '{ t = $2 + 0 }
  /input:/ { cause = t; open = 1 }
  /sound playing/ && open { d[++k] = t - cause; open = 0 }
  END {
    if (k == 0) { print "No sound followed an input."; exit }
    max = 0; for (i = 1; i <= k; i++) if (d[i] > max) max = d[i]
    printf "Sounds asked for after their input (last round): %d, the first %.1f ms after it, the slowest %.1f ms\n", k, d[1], max
  }' "$scratch/trace"
