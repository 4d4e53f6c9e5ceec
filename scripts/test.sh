#!/usr/bin/env bash
# Builds everything and runs every test: the full tree, the Qt-free core on its
# own, and (with --fuzz SECONDS) a short run of the settings parser's fuzzer.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

fuzz_seconds=0
while [ $# -gt 0 ]; do
  case "$1" in
    --fuzz) fuzz_seconds="$2"; shift 2 ;;
    *) echo "usage: scripts/test.sh [--fuzz SECONDS]" >&2; exit 2 ;;
  esac
done

# A private PulseAudio server lets a test hear the sounds the game plays; the
# packaging tests check the installed game with the desktop's and Debian's own
# tools, and its window's class under Xvfb.
packages=("${BUILD_PACKAGES[@]}" pulseaudio pulseaudio-utils
  desktop-file-utils appstream lintian file man-db xvfb x11-utils)
[ "$fuzz_seconds" -gt 0 ] && packages+=(clang-14 libclang-rt-14-dev)
ensure_packages "${packages[@]}"

configure_and_build "$ZD_BUILD"
say "Running the tests of the full build"
ctest --test-dir "$ZD_BUILD" --output-on-failure --parallel "$(nproc)"

# The core must build and pass without Qt; this proves no Qt header crept in.
configure_and_build "$ZD_BUILD-core" -DZD_WITH_QT=OFF -DZD_BUILD_BENCH=OFF
say "Running the tests of the Qt-free core"
ctest --test-dir "$ZD_BUILD-core" --output-on-failure --parallel "$(nproc)"

if [ "$fuzz_seconds" -gt 0 ]; then
  say "Fuzzing the settings parser for $fuzz_seconds s"
  ZD_BUILD_FUZZ="$ZD_BUILD-fuzz" "$ZD_ROOT/scripts/fuzz-settings.sh" "$fuzz_seconds"
fi
say "All tests passed"
