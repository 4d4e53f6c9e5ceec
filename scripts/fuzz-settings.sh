#!/usr/bin/env bash
# Builds the settings parser's fuzzer with clang 14 (libFuzzer, AddressSanitizer,
# UBSan) in its own build folder and runs it for SECONDS (default 60).
# New inputs go to a scratch corpus in the build folder; a crash file is kept
# in tests/settings/fuzz-corpus/, where settings_tests replays it.
#   scripts/fuzz-settings.sh [SECONDS [CMAKE OPTIONS...]]  (build folder: $ZD_BUILD_FUZZ)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZD_BUILD_FUZZ:-$root/build-fuzz}"
seconds="${1:-60}"
shift $(( $# > 0 ? 1 : 0 ))
corpus="$root/tests/settings/fuzz-corpus"

echo "==> Configuring $build for fuzzing"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DZD_FUZZ=ON -DZD_WITH_QT=OFF -DZD_BUILD_BENCH=OFF "$@" >/dev/null
echo "==> Building settings_fuzz"
cmake --build "$build" --target settings_fuzz

scratch="$build/fuzz-corpus"
mkdir -p "$scratch"
echo "==> Fuzzing the settings parser for $seconds s"
# libFuzzer reports every new input; its whole output goes to a log, and only
# the final figures are shown (all of it when it found something).
log="$build/fuzz.log"
if "$build/tests/settings_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$corpus/" "$scratch" "$corpus" >"$log" 2>&1; then
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || tail -n 5 "$log"
else
  status=$?
  tail -n 80 "$log"
  echo "==> The fuzzer failed (exit $status); the input is kept in $corpus" >&2
  exit "$status"
fi
