#!/usr/bin/env bash
# Builds Zorvane Dice 99 and starts it. Arguments are passed to the program.
# Only what the game needs is built (no tests, no benchmarks), in a build
# folder of its own: $ZD_BUILD-play, by default build-play/.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
case " $* " in
  *" --help "* | *" -h "* | *" --version "*) ;;
  *)
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "scripts/run.sh needs a desktop session (neither DISPLAY nor WAYLAND_DISPLAY is set)" >&2
      exit 1
    fi ;;
esac
build_and_start zorvane-dice "$@"
