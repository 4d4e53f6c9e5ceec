#!/usr/bin/env bash
# Builds the Debian package with CPack, has lintian judge it, and, where this
# test may install packages (as root, on a machine without the game's package),
# installs it with apt-get, starts the game as root and removes it again.
#   debian-package-test.sh BUILD_DIR VERSION "SHIPPED;FILES"
set -euo pipefail
build="$1" version="$2"
IFS=';' read -ra shipped <<<"$3"
source "$(dirname "$0")/program-start.sh"
need_tools cpack lintian dpkg-deb

scratch="$(mktemp -d)"
installed_here=0
cleanup() {
  [ -n "${game_pid:-}" ] && kill -KILL "$game_pid" 2>/dev/null || true
  [ "$installed_here" -eq 1 ] && apt-get purge -y -qq zorvane-dice >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT
# apt-get reads the package as its own unprivileged user.
chmod 755 "$scratch"

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.txt" 2>&1 ||
  { cat "$scratch/cpack.txt" >&2; exit 1; }
package="$scratch/zorvane-dice_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || { echo "FAIL: cpack made no $package" >&2; exit 1; }
chmod 644 "$package"

depends="$(dpkg-deb -f "$package" Depends)"
for library in libqt6widgets6 libc6 fonts-liberation2; do
  grep -q "$library" <<<"$depends" || fail "the package does not depend on $library ($depends)"
done
lintian --fail-on error,warning "$package" >"$scratch/lintian.txt" 2>&1 || fail "lintian finds errors or warnings:"
grep -v 'running with root privileges' "$scratch/lintian.txt" >&2 || true

if [ "$(id -u)" -ne 0 ]; then
  echo "Not installing the package: apt-get needs root, and this test runs as $(id -un)."
  [ "$failures" -eq 0 ] || exit 1
  exit 77
fi
# One such test at a time on a machine, whichever build tree it comes from.
exec 9>/tmp/zorvane-dice-package-test.lock
flock -w 280 9 || { echo "FAIL: another package test holds the machine's package lock" >&2; exit 1; }
if dpkg-query -W -f='${Status}' zorvane-dice 2>/dev/null | grep -q 'ok installed'; then
  echo "Not installing the package: this machine has zorvane-dice installed already, which the test leaves alone."
  [ "$failures" -eq 0 ] || exit 1
  exit 77
fi

installed_here=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=120 "$package" \
  >"$scratch/apt.txt" 2>&1 || { cat "$scratch/apt.txt" >&2; fail "apt-get cannot install the package"; exit 1; }
[ "$(/usr/games/zorvane-dice --version)" = "$("$build/bin/zorvane-dice" --version)" ] ||
  fail "the installed game is not the one built"
# Root can write to the installed folder: the game still keeps its files apart.
check_first_start /usr/lib/games/zorvane-dice "$scratch/root-player" "${shipped[@]}"

files="$(dpkg-query -L zorvane-dice)"
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=120 zorvane-dice \
  >"$scratch/apt.txt" 2>&1 || { cat "$scratch/apt.txt" >&2; fail "apt-get cannot remove the package"; }
installed_here=0
dpkg-query -W -f='${Status}' zorvane-dice 2>/dev/null | grep -q 'installed' && fail "the package is still installed"
while read -r path; do
  case "$path" in /usr/lib/games/*|/usr/games/*|/usr/share/*/zorvane-dice*|/usr/share/*example.zorvane_dice*)
    [ ! -e "$path" ] && [ ! -L "$path" ] || fail "$path is left after the removal" ;;
  esac
done <<<"$files"

[ "$failures" -eq 0 ] || exit 1
echo "The package installs, starts and goes away cleanly"
