#!/usr/bin/env bash
# Installs the build into a scratch root (DESTDIR, prefix /usr) as the package
# does, and checks it as the desktop and Debian's tools see it: the menu entry,
# the listing, the icons, the files the program needs, the installed game's
# first start, an unpacked copy's first start and the window's class.
#   install-test.sh BUILD_DIR SOURCE_DIR DESKTOP_ID "SHIPPED;FILES" "HELP;PAGES"
set -euo pipefail
build="$1" source="$2" id="$3"
IFS=';' read -ra shipped <<<"$4"
IFS=';' read -ra help_pages <<<"$5"
source "$(dirname "$0")/program-start.sh"
need_tools desktop-file-validate appstreamcli file Xvfb xwininfo

scratch="$(mktemp -d)"
xvfb=""
cleanup() {
  [ -n "${game_pid:-}" ] && kill -KILL "$game_pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT

DESTDIR="$scratch/root" cmake --install "$build" --prefix /usr >/dev/null
usr="$scratch/root/usr"
folder="$usr/lib/games/zorvane-dice"
entry="$usr/share/applications/$id.desktop"
listing_file="$usr/share/metainfo/$id.metainfo.xml"

# The files the program needs, and the link on the PATH to it.
for name in zorvane-dice zorvane-dice-sound.so zorvane-dice-history.so .installed "${shipped[@]}" "${help_pages[@]}"; do
  [ -f "$folder/$name" ] || fail "$name is not installed in lib/games/zorvane-dice"
done
[ -x "$folder/zorvane-dice" ] || fail "the program is not executable"
[ -x "$folder/zorvane-dice-history.so" ] || fail "the history module is not executable like the program"
[ "$(readlink -f "$usr/games/zorvane-dice")" = "$folder/zorvane-dice" ] ||
  fail "games/zorvane-dice does not lead to the program"
[ -f "$usr/share/man/man6/zorvane-dice.6.gz" ] || fail "the manual page is not installed"

# The menu entry: valid, starting the program on the PATH with the theme's icon.
desktop-file-validate "$entry" || fail "desktop-file-validate rejects the menu entry"
# A key of a group: the entry's own, or a desktop action's.
group_value() { sed -n "/^\[$2\]\$/,/^\[/ s/^$3=//p" "$1"; }
value() { group_value "$1" "Desktop Entry" "$2"; }
[ "$(value "$entry" Exec)" = zorvane-dice ] || fail "the menu entry does not start zorvane-dice"
[ "$(value "$entry" Icon)" = "$id" ] || fail "the menu entry's icon is not $id"
[ "$(value "$entry" Categories)" = "Game;BoardGame;" ] || fail "the menu entry is not a board game"
[ "$(group_value "$entry" "Desktop Action statistics" Exec)" = "zorvane-dice --statistics" ] ||
  fail "the menu entry's action Statistics does not open the statistics"

# The icons: every size at its size, and the scalable drawing.
for size in 16 22 24 32 48 64 128 256; do
  icon="$usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  file -b "$icon" 2>/dev/null | grep -q "^PNG image data, $size x $size," ||
    fail "the ${size}x${size} icon is missing or not $size pixels"
done
file -b "$usr/share/icons/hicolor/scalable/apps/$id.svg" 2>/dev/null | grep -q "SVG" ||
  fail "the scalable icon is missing or no SVG"

# The listing: valid, launching the menu entry, and showing pictures of docs/
# from the homepage the game itself links to.
appstreamcli validate --no-net "$listing_file" >"$scratch/appstream.txt" ||
  { fail "appstreamcli rejects the listing:"; cat "$scratch/appstream.txt" >&2; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$listing_file" ||
  fail "the listing does not launch $id.desktop"
homepage="$(sed -n 's/^main=\(https:.*\)\r$/\1/p' "$source/data/Current.zdc" | head -1)"
grep -q "<url type=\"homepage\">$homepage</url>" "$listing_file" ||
  fail "the listing's homepage is not the game's ($homepage)"
# Every screenshot of a listing is a picture of docs/ of that size.
check_screenshots() {
  local images=0 width height url picture
  while read -r width height url; do
    images=$((images + 1))
    picture="$source/docs/${url#"${homepage}docs/"}"
    [ "${url#"${homepage}docs/"}" != "$url" ] || { fail "$url is not in docs/ of $homepage"; continue; }
    file -b "$picture" 2>/dev/null | grep -q "^PNG image data, $width x $height," ||
      fail "$url: docs/ has no $width x $height picture of that name"
  done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">\([^<]*\)</image>.*|\1 \2 \3|p' "$1")
  [ "$images" -gt 0 ] || fail "the listing $(basename "$1") shows no screenshot"
}
check_screenshots "$listing_file"

# The background designer: its menu entry and listing, the game's entry's
# action that starts it, and the installed program at work.
designer_id="${id%.*}.Designer"
designer_entry="$usr/share/applications/$designer_id.desktop"
desktop-file-validate "$designer_entry" || fail "desktop-file-validate rejects the designer's menu entry"
[ "$(value "$designer_entry" Exec)" = zorvane-designer ] || fail "the designer's entry does not start zorvane-designer"
[ -f "$usr/share/icons/hicolor/128x128/apps/$designer_id.png" ] || fail "the designer's icon is not installed"
appstreamcli validate --no-net "$usr/share/metainfo/$designer_id.metainfo.xml" >"$scratch/appstream.txt" ||
  { fail "appstreamcli rejects the designer's listing:"; cat "$scratch/appstream.txt" >&2; }
check_screenshots "$usr/share/metainfo/$designer_id.metainfo.xml"
[ "$(group_value "$entry" "Desktop Action design-background" Exec)" = zorvane-designer ] ||
  fail "the game's entry has no action \"Design a background\" that starts zorvane-designer"
[ "$(readlink -f "$usr/games/zorvane-designer")" = "$folder/zorvane-designer" ] ||
  fail "games/zorvane-designer does not lead to the designer"
[ -f "$usr/share/man/man6/zorvane-designer.6.gz" ] || fail "the designer's manual page is not installed"
"$usr/games/zorvane-designer" --check "$folder/Zorvanes and swirls II.zdcs" >"$scratch/check.txt" ||
  { fail "the installed designer does not pass the default background:"; cat "$scratch/check.txt" >&2; }

# The installed game keeps a player's files in the player's data folder,
# though whoever runs this test can write to its folder.
check_first_start "$folder" "$scratch/player" "${shipped[@]}"

# A copy unpacked into a folder of its own keeps them beside itself.
cp -a "$folder" "$scratch/unpacked"
rm "$scratch/unpacked/.installed"
start_game "$scratch/unpacked/zorvane-dice" "$scratch/unpacked-player"
wait_for_startup "$scratch/unpacked/ZD.ini" || fail "the unpacked copy did not start beside itself"
stop_game "the unpacked copy"
[ ! -e "$scratch/unpacked-player/.local/share/Zorvane Dice 99" ] ||
  fail "the unpacked copy made a folder in the player's data folder"

# The desktop matches the window to its menu entry by the window's class.
exec 3>"$scratch/display"
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
ZD_PLATFORM=xcb start_game "$usr/games/zorvane-dice" "$scratch/x-player" --home "$scratch/x-player/game"
class=""
for _ in $(seq 300); do
  class="$(xwininfo -root -tree 2>/dev/null | sed -n 's/.*"Zorvane Dice 99": ("[^"]*" "\([^"]*\)").*/\1/p' | head -1)"
  [ -n "$class" ] && break
  sleep 0.1
done
stop_game "the game under X"
[ "$class" = "$(value "$entry" StartupWMClass)" ] ||
  fail "the window's class \"$class\" is not the menu entry's StartupWMClass \"$(value "$entry" StartupWMClass)\""

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "The installed tree is whole and starts as it should"
