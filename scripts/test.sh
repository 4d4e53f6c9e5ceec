#!/usr/bin/env bash
# Builds everything and runs every test: the full tree, the Qt-free core on its
# own, the tests and programs once more with AddressSanitizer and UBSan, and
# (with --fuzz SECONDS) a short run of each fuzzer (the settings parser, the
# global top-ten file's reader, the background package reader).
# --werror makes every compiler warning an error, as on CI. --jobs N builds
# and tests with N jobs (as CMAKE_BUILD_PARALLEL_LEVEL=N does); every core
# by default.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

fuzz_seconds=0
options=()
# A bad number of jobs is told before anything is installed or built.
while [ $# -gt 0 ]; do
  case "$1" in
    --fuzz) fuzz_seconds="$2"; shift 2 ;;
    --werror) options+=(-DZD_WERROR=ON); shift ;;
    --jobs) export CMAKE_BUILD_PARALLEL_LEVEL="${2:-}"; shift $(( $# > 1 ? 2 : 1 )) ;;
    *) echo "usage: scripts/test.sh [--werror] [--fuzz SECONDS] [--jobs N]" >&2; exit 2 ;;
  esac
done

# A private PulseAudio server, and a private PipeWire with its pulse server,
# let a test hear the sounds the game plays on each, and sox reads the sound files the way the recording hears them; the packaging
# tests check the installed game with the desktop's and Debian's own tools,
# and its window's class under Xvfb; xdotool drives the real program to see
# the links it hands on; mkfs.ext4 makes the file system of the power-cut test.
packages=("${BUILD_PACKAGES[@]}" pulseaudio pulseaudio-utils sox
  # never pipewire-alsa, which removes pulseaudio
  pipewire pipewire-pulse wireplumber
  desktop-file-utils appstream lintian file man-db xvfb x11-utils xdotool e2fsprogs)
# The screen reader's test: Orca (which brings speech-dispatcher) reads the
# window on a desktop with a window manager and the accessibility bus.
packages+=(orca)
packages+=(openbox)
packages+=(at-spi2-core)
packages+=(dbus-daemon)
[ "$fuzz_seconds" -gt 0 ] && packages+=(clang-14 libclang-rt-14-dev)
zd_jobs >/dev/null || exit 2
ensure_packages "${packages[@]}"

run_tests() {
  say "Running the tests of $1"
  ctest --test-dir "$1" --output-on-failure --parallel "$(zd_jobs)"
}

configure_and_build "$ZD_BUILD" "${options[@]}"
run_tests "$ZD_BUILD"

# The core must build and pass without Qt; this proves no Qt header crept in.
configure_and_build "$ZD_BUILD-core" -DZD_WITH_QT=OFF -DZD_BUILD_BENCH=OFF "${options[@]}"
run_tests "$ZD_BUILD-core"

# Optimised a little only, so that it builds fast and its reports keep their lines.
configure_and_build "$ZD_BUILD-asan" -DZD_SANITIZE=ON -DZD_BUILD_BENCH=OFF \
  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g" "${options[@]}"
run_tests "$ZD_BUILD-asan"

if [ "$fuzz_seconds" -gt 0 ]; then
  say "Fuzzing for $fuzz_seconds s each"
  ZD_BUILD_FUZZ="$ZD_BUILD-fuzz" "$ZD_ROOT/scripts/fuzz.sh" "$fuzz_seconds" "${options[@]}"
fi
say "All tests passed"
