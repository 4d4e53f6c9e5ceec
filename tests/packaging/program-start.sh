# Shared by the packaging tests (sourced): starting an installed or unpacked
# copy of the game the way a player does, and what it must leave behind.

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/test.sh installs it)" >&2; exit 1; }
  done
}

# The names in a folder, hidden ones too, one a line.
listing() { ls -A1 "$1"; }

# start_game PROGRAM HOME [ARGS...]: starts the game (offscreen unless
# ZD_PLATFORM says otherwise) for a player whose home is HOME, with none of the
# caller's own folders; sets game_pid.
start_game() {
  local program="$1" home="$2"; shift 2
  mkdir -p "$home/runtime"
  chmod 700 "$home/runtime"
  env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u WAYLAND_DISPLAY \
    HOME="$home" XDG_RUNTIME_DIR="$home/runtime" QT_QPA_PLATFORM="${ZD_PLATFORM:-offscreen}" \
    "$program" "$@" >"$home/output.txt" 2>&1 &
  game_pid=$!
}

# Start-up is done once it has recorded the background in the settings file
# (whose lines end in CR LF).
wait_for_startup() {
  local settings="$1"
  for _ in $(seq 300); do
    [ -f "$settings" ] && grep -q $'^bg=[^\r]' "$settings" && return 0
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# SIGTERM ends the game as a desktop session's end does: at once and cleanly.
stop_game() {
  kill -TERM "$game_pid" 2>/dev/null || true
  local code=0
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$game_pid" 2>/dev/null; then
    kill -KILL "$game_pid"
    fail "SIGTERM did not end $1"
  fi
  wait "$game_pid" || code=$?
  [ "$code" -eq 0 ] || fail "$1 ended with $code after SIGTERM"
}

# check_first_start PROGRAM_FOLDER HOME SHIPPED...: the game of PROGRAM_FOLDER,
# started for a new player, copies what it ships into the player's data folder
# and writes nothing beside itself, even where it could.
check_first_start() {
  local folder="$1" home="$2"; shift 2
  local player="$home/.local/share/Zorvane Dice 99"
  local before; before="$(listing "$folder")"
  start_game "$folder/zorvane-dice" "$home"
  if ! wait_for_startup "$player/ZD.ini"; then
    fail "the game in $folder did not start for a new player:"; cat "$home/output.txt" >&2
  fi
  stop_game "the game in $folder"
  local name
  for name in "$@"; do
    [ -f "$player/$name" ] || fail "$name was not copied into the player's folder"
  done
  [ ! -e "$player/zorvane-dice" ] || fail "the program was copied into the player's folder"
  [ "$(listing "$folder")" = "$before" ] || fail "the game wrote beside itself in $folder"
}
