#!/usr/bin/env bash
# Start-up of the real program against two references built in the same tree
# (a bare Qt window of the game's size, and the same window with one line of
# text, which adds the font system's start-up that any window with text
# pays), started in interleaved rounds under a private Xvfb with a session bus:
#   bench/startup/startup.sh [ROUNDS]        (default 15)
# For each round it takes the time until the first window is mapped and until
# it is ready (painted, its event loop answering a _NET_WM_PING), the peak
# memory 0.3 s after the window is ready, and again once the player's first
# key (a Shift sent by the probe) has had the sound module loaded; each figure of the
# game is divided by the same figure of the references of that round. It
# prints the medians, the game with the splash screen as well (the splash,
# and the main window it shows after five seconds), and the phases of one
# traced start (ZD_TRACE=1).
set -euo pipefail
rounds="${1:-15}"
source "$(dirname "${BASH_SOURCE[0]}")/programs.sh"
command -v Xvfb >/dev/null || { echo "needs Xvfb (apt-get install xvfb)" >&2; exit 1; }

scratch="$(mktemp -d)"
xvfb="" bus=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
  [ -n "$bus" ] && kill "$bus" 2>/dev/null
  rm -rf "$scratch"
}
trap cleanup EXIT
# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
[ -s "$scratch/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(cat "$scratch/display")"
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
# A session bus of its own, as a desktop session has: every program's
# accessibility bridge connects to it at its first window.
command -v dbus-daemon >/dev/null || { echo "needs dbus-daemon (apt-get install dbus-daemon)" >&2; exit 1; }
dbus-daemon --session --fork --print-address=5 --print-pid=6 5>"$scratch/bus" 6>"$scratch/bus-pid"
bus="$(cat "$scratch/bus-pid")"
export DBUS_SESSION_BUS_ADDRESS="$(cat "$scratch/bus")"

# Two folders of the game's own, one with the splash screen off; one
# unmeasured start of each installs the folder and warms the file cache.
quiet="$scratch/splash-off" splash="$scratch/splash-on"
"$probe" --settle 100 "$real" --home "$quiet" >/dev/null 2>&1 || true
sed -i 's/^splash=.*/splash=312\r/' "$quiet/ZD.ini"  # the value that turns the splash off
"$probe" --windows 2 --settle 100 "$real" --home "$splash" >/dev/null 2>&1 || true
"$probe" --settle 100 "$bare" >/dev/null 2>&1 || true

# Columns: first map, first ready, last map, last ready, peak KiB at 0.3 s, peak KiB after a key.
: >"$scratch/rounds"
# A round in which one probe failed (a window that never came) is left out
# and counted, rather than ending the run.
skipped=0
for _ in $(seq "$rounds"); do
  if game=$("$probe" "$real" --home "$quiet" 2>/dev/null) &&
     withSplash=$("$probe" --windows 2 "$real" --home "$splash" 2>/dev/null) &&
     plain=$("$probe" "$bare" 2>/dev/null) &&
     text=$("$probe" "$bare" --text 2>/dev/null); then
    echo "$game | $withSplash | $plain | $text" >>"$scratch/rounds"
  else
    skipped=$((skipped + 1))
  fi
done
[ -s "$scratch/rounds" ] || { echo "no round completed" >&2; exit 1; }
[ "$skipped" -eq 0 ] || echo "($skipped of $rounds rounds left out: a probe failed)"

awk -F'|' -v n="$((rounds - skipped))" '
  function median(a, k,   i, j, t) {
    for (i = 2; i <= k; i++) for (j = i; j > 1 && a[j - 1] > a[j]; j--) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
    return (k % 2) ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
  }
  {
    split($1, g, " "); split($2, s, " "); split($3, b, " "); split($4, t, " ")
    gm[NR] = g[1]; gr[NR] = g[4]; gh[NR] = g[5] / 1024; ge[NR] = g[6] / 1024
    bm[NR] = b[1]; br[NR] = b[4]; bh[NR] = b[5] / 1024
    tm[NR] = t[1]; tr[NR] = t[4]; th[NR] = t[5] / 1024
    sm[NR] = s[1]; sr[NR] = s[2]; mm[NR] = s[3]; mr[NR] = s[4]; sd[NR] = s[3] - s[1]
    rmt[NR] = g[1] / t[1]; rrt[NR] = g[4] / t[4]; rmb[NR] = g[1] / b[1]; rrb[NR] = g[4] / b[4]
    rhb[NR] = g[5] / b[5]; reb[NR] = g[6] / b[5]
    rst[NR] = s[1] / t[1]; rsr[NR] = s[2] / t[4]
  }
  END {
    printf "Start-up, %d interleaved rounds (medians; ms from the start of the process)\n\n", n
    printf "%-28s %9s %9s %12s %12s\n", "", "mapped", "ready", "peak MiB", "after a key"
    printf "%-28s %9.1f %9.1f %12.1f %12.1f\n", "zorvane-dice, splash off", median(gm, n), median(gr, n), median(gh, n), median(ge, n)
    printf "%-28s %9.1f %9.1f %12.1f\n", "bare window", median(bm, n), median(br, n), median(bh, n)
    printf "%-28s %9.1f %9.1f %12.1f\n", "window with one line of text", median(tm, n), median(tr, n), median(th, n)
    printf "\nRatios, each taken within its round:\n"
    printf "  game / text window:   mapped %.2fx  ready %.2fx\n", median(rmt, n), median(rrt, n)
    printf "  game / bare window:   mapped %.2fx  ready %.2fx  peak memory %.2fx  after a key %.2fx\n", median(rmb, n), median(rrb, n), median(rhb, n), median(reb, n)
    printf "\nWith the splash screen on:\n"
    printf "  splash:      mapped %.1f ms  ready %.1f ms  (%.2fx and %.2fx the text window)\n", median(sm, n), median(sr, n), median(rst, n), median(rsr, n)
    printf "  main window: mapped %.1f ms  ready %.1f ms, %.1f ms after the splash was mapped\n", median(mm, n), median(mr, n), median(sd, n)
  }' "$scratch/rounds"

echo
echo "Phases of one traced start (splash off):"
ZD_TRACE=1 "$probe" "$real" --home "$quiet" 2>&1 >/dev/null | sed -n 's/^zorvane-dice: /  /p'
