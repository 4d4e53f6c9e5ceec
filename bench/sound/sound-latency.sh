#!/usr/bin/env bash
# How soon a sound is heard after the game asks for it, on a private
# PulseAudio and on a private PipeWire with its pulse server, each with its
# own runtime folder and a null sink whose monitor the program reads:
#   bench/sound/sound-latency.sh [ROUNDS]   (default 10; build folder $ZD_BUILD)
set -euo pipefail
rounds="${1:-10}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$(realpath -m "${ZD_BUILD:-$root/build}")"
program="$build/bench/sound-latency"
[ -x "$program" ] || { echo "missing $program: build the target sound-latency" >&2; exit 1; }

scratch="$(mktemp -d)"
pids=()
stop_server() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  pids=()
}
trap 'stop_server; rm -rf "$scratch"' EXIT
cp "$build/bin/dice.wav" "$scratch/"

for server in PulseAudio PipeWire; do
  mkdir -p "$scratch/$server/run" "$scratch/$server/home"
  chmod 700 "$scratch/$server/run"
  export XDG_RUNTIME_DIR="$scratch/$server/run" HOME="$scratch/$server/home"
  export XDG_CONFIG_HOME="$HOME/.config" XDG_STATE_HOME="$HOME/.state"
  unset PULSE_SERVER
  if [ "$server" = PulseAudio ]; then
    command -v pulseaudio >/dev/null || { echo "needs pulseaudio" >&2; exit 1; }
    pulseaudio -n --exit-idle-time=-1 --daemonize=no --use-pid-file=no \
      "--load=module-native-protocol-unix auth-anonymous=1" >/dev/null 2>&1 &
    pids+=($!)
  else
    for tool in pipewire wireplumber pipewire-pulse dbus-daemon; do
      command -v "$tool" >/dev/null || { echo "needs $tool" >&2; exit 1; }
    done
    dbus-daemon --session --fork --print-address=5 --print-pid=6 5>"$scratch/bus" 6>"$scratch/bus-pid"
    pids+=("$(cat "$scratch/bus-pid")")
    export DBUS_SESSION_BUS_ADDRESS="$(cat "$scratch/bus")"
    for part in pipewire wireplumber pipewire-pulse; do
      "$part" >/dev/null 2>&1 &
      pids+=($!)
      sleep 0.2
    done
  fi
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl load-module module-null-sink sink_name=recorded >/dev/null
  pactl set-default-sink recorded
  echo "== $server"
  "$program" "$scratch" "$rounds"
  stop_server
done
