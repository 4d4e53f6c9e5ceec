# Sourced by the tests that run the real program under Xvfb: a scratch
# folder that goes at exit with every process started into pids (the last
# started is ended first; ZD_KEEP_WORK=1 keeps the folder and names it),
# the player's folder, and an X server of its own.

work="$(mktemp -d)"
pids=()
cleanup() {
  for ((k = ${#pids[@]} - 1; k >= 0; k--)); do kill "${pids[k]}" 2>/dev/null || true; done
  wait 2>/dev/null || true
  if [ -n "${ZD_KEEP_WORK:-}" ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# player_folder PROGRAM [SED-SCRIPT]: $home, the shipped files beside the
# program without the splash screen; the sed script changes ZD.ini further.
player_folder() {
  home="$work/home"
  mkdir -p "$home"
  find "$(dirname "$1")" -maxdepth 1 -type f ! -perm -u+x -exec cp {} "$home" \;
  sed -i "s/^splash=1\r\?$/splash=312\r/; ${2:-}" "$home/ZD.ini"
}

# Starts Xvfb on a display it picks itself, and sets DISPLAY to it.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
  export DISPLAY=":$(cat "$work/display")"
}
