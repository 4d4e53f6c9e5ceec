#!/usr/bin/env bash
# A screenshot of the board on each background the game ships, into
# docs/backgrounds/ (see screenshot.sh for what it plays and needs).
set -euo pipefail
ZD_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
for file in "$ZD_ROOT/data/Zorvanes and swirls II.zdcs" "$ZD_ROOT"/data/backgrounds/*.zdcs; do
  name="$(basename "$file" .zdcs)"
  ZD_BACKGROUND="$name.zdcs" "$ZD_ROOT/scripts/screenshot.sh" "$ZD_ROOT/docs/backgrounds/$name.png"
done
