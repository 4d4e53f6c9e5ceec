#!/usr/bin/env bash
# Builds the fuzzers with clang 14 (libFuzzer, AddressSanitizer, UBSan) in
# their own build folder and runs each for SECONDS (default 60): the settings
# parser, the global top-ten file's reader and the background package reader.
# New inputs go to a scratch corpus in the build folder; a crash file is kept
# in the fuzzer's corpus folder, where its module's tests replay it.
#   scripts/fuzz.sh [SECONDS [CMAKE OPTIONS...]]  (build folder: $ZD_BUILD_FUZZ)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZD_BUILD_FUZZ:-$root/build-fuzz}"
seconds="${1:-60}"
shift $(( $# > 0 ? 1 : 0 ))

# target, corpus folder, what it fuzzes
fuzzers=(
  "settings_fuzz tests/settings/fuzz-corpus the settings parser"
  "global_file_fuzz tests/highscores/fuzz-corpus the global file reader"
  "package_fuzz tests/appearance/fuzz-corpus the background package reader"
)

echo "==> Configuring $build for fuzzing"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DZD_FUZZ=ON -DZD_WITH_QT=OFF -DZD_BUILD_BENCH=OFF "$@" >/dev/null
targets=()
for fuzzer in "${fuzzers[@]}"; do targets+=("${fuzzer%% *}"); done
echo "==> Building ${targets[*]}"
cmake --build "$build" --target "${targets[@]}"

# The fuzzers run side by side, one core each. libFuzzer reports every new
# input; each one's whole output goes to a log, and only the final figures
# are shown (all of it when it found something).
pids=()
for fuzzer in "${fuzzers[@]}"; do
  read -r target corpus_folder what <<<"$fuzzer"
  corpus="$root/$corpus_folder"
  scratch="$build/fuzz-corpus/$target"
  mkdir -p "$scratch"
  echo "==> Fuzzing $what for $seconds s"
  "$build/tests/$target" -max_total_time="$seconds" -max_len=4096 -timeout=10 \
    -print_final_stats=1 -artifact_prefix="$corpus/" "$scratch" "$corpus" >"$build/$target.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!fuzzers[@]}"; do
  read -r target corpus_folder what <<<"${fuzzers[$i]}"
  log="$build/$target.log"
  status=0
  wait "${pids[$i]}" || status=$?
  if [ "$status" -eq 0 ]; then
    echo "==> $what:"
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || tail -n 5 "$log"
  else
    tail -n 80 "$log"
    echo "==> The fuzzer of $what failed (exit $status); the input is kept in $root/$corpus_folder" >&2
    failed="$status"
  fi
done
exit "$failed"
