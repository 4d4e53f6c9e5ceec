# Sourced by the start-up benchmarks: the programs they start, from the build
# folder $ZD_BUILD (default build/): the probe, the bare window and the game.
ZD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
ZD_BUILD="$(realpath -m "${ZD_BUILD:-$ZD_ROOT/build}")"
probe="$ZD_BUILD/bench/startup-probe"
bare="$ZD_BUILD/bench/bare-window"
real="$ZD_BUILD/bin/zorvane-dice"
for f in "$probe" "$bare" "$real"; do
  [ -x "$f" ] || { echo "missing $f: build the targets startup-probe bare-window zorvane-dice" >&2; exit 1; }
done
