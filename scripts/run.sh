#!/usr/bin/env bash
# Builds Zorvane Dice 99 and starts it. Arguments are passed to the program.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
ensure_packages "${BUILD_PACKAGES[@]}"
configure_and_build "$ZD_BUILD"
say "Starting $ZD_BUILD/bin/zorvane-dice $*"
exec "$ZD_BUILD/bin/zorvane-dice" "$@"
