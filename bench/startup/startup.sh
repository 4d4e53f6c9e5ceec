#!/usr/bin/env bash
# Start-up of the real program against a bare Qt 6 window of the same size,
# both built in the same tree, started in turn under a private Xvfb:
#   bench/startup/startup.sh [RUNS]        (default 10 runs of each)
# Prints the median time until the first window is mapped (the splash screen
# while its option is on, as installed), the median peak resident memory of
# the first second, and the ratios real / bare. A second reference, the bare
# window with one line of text, shows how much of the difference is the font
# system's start-up, which any window with text pays.
set -euo pipefail
ZD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
ZD_BUILD="$(realpath -m "${ZD_BUILD:-$ZD_ROOT/build}")"
runs="${1:-10}"
probe="$ZD_BUILD/bench/startup-probe"
bare="$ZD_BUILD/bench/bare-window"
real="$ZD_BUILD/bin/zorvane-dice"
for f in "$probe" "$bare" "$real"; do
  [ -x "$f" ] || { echo "missing $f: build the targets startup-probe bare-window zorvane-dice" >&2; exit 1; }
done
for tool in Xvfb xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb x11-utils)" >&2; exit 1; }
done

display=":$(( 500 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

# The game runs in a folder of its own, so that the build's settings stay as
# built. One unmeasured start of each installs that folder and warms the file cache.
home="$(mktemp -d)"
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT
"$probe" --settle 200 "$real" --home "$home" >/dev/null 2>&1 || true
"$probe" --settle 200 "$bare" >/dev/null 2>&1 || true

real_results=() bare_results=() text_results=()
for _ in $(seq "$runs"); do
  real_results+=("$("$probe" "$real" --home "$home" 2>/dev/null)")
  bare_results+=("$("$probe" "$bare" 2>/dev/null)")
  text_results+=("$("$probe" "$bare" --text 2>/dev/null)")
done

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
column_median() { printf '%s\n' "${@:2}" | awk -v c="$1" '{ print $c }' | median; }

real_ms=$(column_median 1 "${real_results[@]}")
bare_ms=$(column_median 1 "${bare_results[@]}")
real_kib=$(column_median 2 "${real_results[@]}")
bare_kib=$(column_median 2 "${bare_results[@]}")
text_ms=$(column_median 1 "${text_results[@]}")
text_kib=$(column_median 2 "${text_results[@]}")
awk -v rm="$real_ms" -v bm="$bare_ms" -v rk="$real_kib" -v bk="$bare_kib" \
    -v tm="$text_ms" -v tk="$text_kib" -v n="$runs" 'BEGIN {
  printf "Start-up, median of %d runs each (window mapped; peak RSS in the first second)\n", n
  printf "%-14s %10s %12s\n", "", "map ms", "peak MiB"
  printf "%-14s %10.1f %12.1f\n", "zorvane-dice", rm, rk / 1024
  printf "%-14s %10.1f %12.1f\n", "bare window", bm, bk / 1024
  printf "%-14s %10.1f %12.1f\n", "window + text", tm, tk / 1024
  printf "%-14s %9.2fx %11.2fx\n", "ratio to bare", rm / bm, rk / bk
  printf "%-14s %9.2fx %11.2fx\n", "ratio to text", rm / tm, rk / tk
}'
