#!/usr/bin/env bash
# The shared part of the build scripts: the number of jobs, and the package
# install that waits for another install's lock. apt-get is a recorder here,
# so nothing is installed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/common.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ "$(unset CMAKE_BUILD_PARALLEL_LEVEL; zd_jobs)" = "$(nproc)" ] || fail "every core by default"
[ "$(CMAKE_BUILD_PARALLEL_LEVEL=3 zd_jobs)" = 3 ] || fail "the level set"
for bad in lots 0 -2 "3 4"; do
  if CMAKE_BUILD_PARALLEL_LEVEL="$bad" zd_jobs >/dev/null 2>&1; then fail "'$bad' taken for a number of jobs"; fi
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/apt-get" <<'RECORDER'
#!/bin/sh
echo "$*" >>"$(dirname "$0")/calls"
RECORDER
cat >"$scratch/sudo" <<'RECORDER'
#!/bin/sh
exec "$@"
RECORDER
chmod +x "$scratch/apt-get" "$scratch/sudo"
PATH="$scratch:$PATH" ensure_packages zd-no-such-package >/dev/null
[ "$(wc -l <"$scratch/calls")" -eq 2 ] || fail "an update and an install: $(cat "$scratch/calls")"
while read -r call; do
  case " $call " in
    *" -o DPkg::Lock::Timeout="[1-9]*) ;;
    *) fail "apt-get gives up at once on a held lock: $call" ;;
  esac
done <"$scratch/calls"
echo "common.sh: jobs and package installs as meant"
