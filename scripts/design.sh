#!/usr/bin/env bash
# Builds Zorvane Dice 99 with its background designer, as scripts/run.sh does
# (in $ZD_BUILD-play, by default build-play/), and starts the designer.
# Arguments are passed to it: scripts/design.sh --make sea.jpg --out Sea.zdcs
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
case " $* " in
  *" --help "* | *" -h "* | *" --version "* | *" --check "* | *" --make "*) ;;
  *)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "scripts/design.sh needs a desktop session for its window (neither DISPLAY nor WAYLAND_DISPLAY is set);" \
        "--check and --make work without one" >&2
      exit 1
    fi ;;
esac
build_and_start zorvane-designer "$@"
