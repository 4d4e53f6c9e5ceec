#!/usr/bin/env bash
# The real program as a blind player hears it: Orca, the screen reader,
# reads the window on a desktop of its own (Xvfb, a window manager, a private
# session bus and the accessibility bus), speech-dispatcher hands what it
# says to a module that writes it to a file, and the keys go through the X
# server as a player's do. Each step checks what Orca said.
#   screen-reader.sh PROGRAM
# Exit 77 (skipped) when a program it needs is missing, unless CI=true.
set -euo pipefail
program="$(realpath "$1")"

for tool in Xvfb xdotool openbox orca speech-dispatcher dbus-run-session script unshare \
  /usr/libexec/at-spi-bus-launcher; do
  if ! command -v "$tool" >/dev/null; then
    echo "needs $tool (apt-get install xvfb xdotool openbox orca at-spi2-core; scripts/test.sh installs them)"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done

# Orca will not start beside another Orca of the same user, anywhere on the
# machine: it runs in a process namespace of its own, where it is the only one.
if [ -z "${ZD_OWN_PROCESSES:-}" ]; then
  export ZD_OWN_PROCESSES=1
  for namespace in "unshare --pid --fork --kill-child --mount-proc" \
    "unshare --user --map-root-user --pid --fork --kill-child --mount-proc"; do
    if $namespace true 2>/dev/null; then
      exec $namespace dbus-run-session -- "$0" "$@"
    fi
  done
  echo "no process namespace of its own: another Orca of this user would keep this one from starting"
  exec dbus-run-session -- "$0" "$@"
fi

source "$(dirname "${BASH_SOURCE[0]}")/real-program.sh"
player_folder "$program"

# A user of its own: Orca's default settings, and speech-dispatcher's
# configuration with one output module, which appends each text to a file.
# speech-dispatcher opens a sound device for every module: ALSA's null device.
export HOME="$work/user" XDG_CONFIG_HOME="$work/user/config" XDG_DATA_HOME="$work/user/data"
export XDG_CACHE_HOME="$work/user/cache" XDG_RUNTIME_DIR="$work/runtime"
speechd="$XDG_CONFIG_HOME/speech-dispatcher"
mkdir -p "$speechd/modules" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat > "$speechd/speechd.conf" <<EOF
LogDir "$work"
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
AudioOutputMethod "alsa"
AudioALSADevice "null"
EOF
cat > "$speechd/modules/file.conf" <<EOF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $work/synthesized"
GenericLanguage "en" "en" "utf-8"
AddVoice "en" "MALE1" "file"
EOF
: > "$work/synthesized"
unset QT_QPA_PLATFORM QT_LINUX_ACCESSIBILITY_ALWAYS_ON DESKTOP_SESSION XDG_CURRENT_DESKTOP

start_xvfb
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
pids+=($!)
speech-dispatcher --run-single --timeout 0 --config-dir "$speechd" >"$work/speechd.log" 2>&1 &
pids+=($!)

# Orca's debug log written to a terminal is written a line at a time.
script --quiet --flush --return --command "orca --debug-file /dev/stdout" "$work/orca.log" \
  </dev/null >/dev/null 2>&1 &
pids+=($!)

# What Orca has said so far, one utterance a line.
spoken() {
  sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *{.*}\r\?$/\1/p" "$work/orca.log" | sed 's/ *$//'
}
heard=0  # utterances already matched or passed over
step="Orca starts"
fail() {
  echo "FAILED at: $step"
  echo "$1"
  echo "--- what Orca said (from the start; > marks what this step heard):"
  spoken | awk -v from="$heard" '{ print (NR > from ? "> " : "  ") $0 }'
  echo "--- the program's output:"; tail -20 "$work/program.log" 2>/dev/null || true
  echo "--- the end of Orca's log:"; tail -5 "$work/orca.log" || true
  exit 1
}
# Waits until Orca says something that matches the pattern (an extended
# regular expression for the whole utterance), after all heard before;
# sets $said to it. With "maybe" it returns 1 instead of failing.
said=""
expect() {
  local found
  for _ in $(seq "$(( ${3:-15} * 10 ))"); do
    found="$(spoken | tail -n "+$((heard + 1))" | grep -n -m1 -E -x -- "$1" || true)"
    if [ -n "$found" ]; then
      heard=$((heard + ${found%%:*}))
      said="${found#*:}"
      echo "  heard: $said"
      return 0
    fi
    sleep 0.1
  done
  [ "${2:-}" = maybe ] && return 1
  fail "Orca did not say /$1/ within ${3:-15} s"
}
key() {
  echo "key $1"
  xdotool key --clearmodifiers "$1"
}
# Presses the key until Orca names what the focus reached as the pattern
# says, at most the given number of times.
key_until() {
  local tries="$3"
  while [ "$tries" -gt 0 ]; do
    key "$1"
    expect ".*(push button|check box( not)? checked)\."
    if grep -q -E -x -- "$2" <<<"$said"; then return 0; fi
    tries=$((tries - 1))
  done
  fail "the focus never reached /$2/"
}

expect "Screen reader on\."
"$program" --home "$home" >"$work/program.log" 2>&1 &
pids+=($!)

step="the window opens with the focus on Roll"
expect "Roll push button\."
expect "Roll the dice to begin\."

step="Tab before the first roll: Roll is all there is"
key Tab
expect "notification Roll the dice to begin\."

face="([1-6])"
faces="$face, $face, $face, $face, $face, $face"
allSame="(\. ALL SAME! \+5 p)?"
step="Return on Roll rolls"
key Return
expect "notification Rolled $faces; 2 rolls left$allSame\."
read -r -a rolled <<<"$(sed -E "s/^notification Rolled $faces.*/\1 \2 \3 \4 \5 \6/" <<<"$said")"
bonusOfTheRoll=0
[[ "$said" == *"ALL SAME"* ]] && bonusOfTheRoll=5

step="Shift+Tab goes back to the sixth die, a check box"
key shift+Tab
expect "Die 6: ${rolled[5]} check box not checked\."

step="Space holds the focused die"
key space
expect "checked"

step="2 holds the second die, away from the focus"
key 2
expect "notification Die 2: ${rolled[1]}, held\."

step="F8 tells the hint"
key F8
expect "notification .*"
[[ "$said" == "notification Rolled"* ]] && fail "a roll, not the hint"

step="Tab to Chance, which has points with any dice"
key_until Tab "Chance \(any\), [0-9]+ points if booked push button\." 25
chance="$(sed -E 's/^Chance \(any\), ([0-9]+) points.*/\1/' <<<"$said")"
sum=$((rolled[0] + rolled[1] + rolled[2] + rolled[3] + rolled[4] + rolled[5]))
[ "$chance" -eq "$sum" ] || fail "Chance promised $chance points for dice that add up to $sum"

step="Return books Chance; the next turn rolls by itself"
total=$((chance + bonusOfTheRoll))
key Return
expect "notification Chance \(any\), $chance points; total $total\."
expect "notification Rolled $faces; 4 rolls left$allSame\."
[[ "$said" == *"ALL SAME"* ]] && total=$((total + 5))

step="Tab to a category that the dice give no points"
key_until Tab ".*, 0 points if booked push button\." 25
zero="$(sed -E 's/, 0 points if booked push button\.$//' <<<"$said")"

step="Return asks before a zero"
key Return
expect "alert Warning\."
expect "No points\. Are you sure\?"
expect "No push button\."

step="Tab to Yes"
key Tab
expect "Yes push button\."

step="Return on Yes books the zero; the next turn rolls by itself"
key Return
zeroPattern="$(sed 's/[][().*+?^$|\\]/\\&/g' <<<"$zero")"
expect "notification $zeroPattern, 0 points; total $total\."
expect "notification Rolled $faces; 6 rolls left$allSame\."

step="Alt opens the menu bar; an item that opens a submenu says so"
# Now and then the window passes a lone Alt by while Orca takes it in:
# pressed again after a while, it reaches the menu bar.
for try in 1 2 3; do
  key alt
  expect "Menu\." maybe 5 && break
  [ "$try" = 3 ] && fail "three times Alt did not reach the menu bar"
done
key Down
expect "New game\."
key Down
expect "Actions submenu\."
key Right
expect "Load background\.\.\."
key Escape

step="speech-dispatcher hands the words on"
grep -q -F "Rolled" "$work/synthesized" || fail "the output module received no announcement"
echo "Orca said every step as expected"
