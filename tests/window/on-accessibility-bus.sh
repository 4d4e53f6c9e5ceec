#!/usr/bin/env bash
# Runs a Qt test program on a display where assistive technology is taken to
# be listening: Xvfb, a session bus of its own and the accessibility bus, with
# Qt's bridge to it on. Without Xvfb or the bus the program runs as it is,
# and its tests that need the bus skip, or fail on CI.
#   on-accessibility-bus.sh PROGRAM [ARGUMENTS]
set -euo pipefail
if ! command -v Xvfb >/dev/null || ! command -v dbus-run-session >/dev/null ||
  [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
  exec "$@"
fi
if [ -z "${ZD_ACCESSIBILITY_BUS:-}" ]; then
  export ZD_ACCESSIBILITY_BUS=1
  exec dbus-run-session -- "$0" "$@"
fi
source "$(dirname "${BASH_SOURCE[0]}")/../app/real-program.sh"
start_xvfb
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
pids+=($!)
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$@"
