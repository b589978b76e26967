#!/usr/bin/env bash
# Builds the fuzzers with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build/fuzz and runs each for a bounded time, starting from a copy of its committed
# seed corpus. Exits non-zero on any finding; the input that found it is kept in
# build/fuzz/findings/<fuzzer>/.
#   fuzz/run.sh                 60 s per fuzzer
#   FUZZ_SECONDS=600 fuzz/run.sh
#   fuzz/run.sh calculator_fuzzer     one fuzzer only
# Replay a finding: build/fuzz/bin/<fuzzer> build/fuzz/findings/<fuzzer>/crash-...
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
seconds=${FUZZ_SECONDS:-60}
fuzzers=("$@")
[ ${#fuzzers[@]} -gt 0 ] || fuzzers=(number_reader_fuzzer calculator_fuzzer csv_reader_fuzzer terrain_profile_fuzzer)

# The calculator fuzzer reads at most 400 bytes: 200 keys, each decoded from one byte or
# from two (a held step key and its presses); longer inputs would only be mutated in vain.
declare -A max_len=([number_reader_fuzzer]=2048 [calculator_fuzzer]=400 [csv_reader_fuzzer]=4096
                  [terrain_profile_fuzzer]=4096)

bash "$root/scripts/install-deps.sh" clang libclang-rt-14-dev
CXX=clang++ cmake -S "$root/fuzz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j2 --target "${fuzzers[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

status=0
for fuzzer in "${fuzzers[@]}"; do
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  cp "$root/fuzz/corpus/$fuzzer/"* "$work/"
  findings="$build/findings/$fuzzer"
  mkdir -p "$findings"
  echo "== $fuzzer: ${seconds} s"
  if ! "$build/bin/$fuzzer" -max_total_time="$seconds" -max_len="${max_len[$fuzzer]}" \
      -timeout=10 -print_final_stats=1 -artifact_prefix="$findings/" "$work" \
      >"$findings/log.txt" 2>&1; then
    echo "!! $fuzzer found a fault; see $findings/log.txt"
    grep -E "^$fuzzer:|^SUMMARY|ERROR" "$findings/log.txt" | head -5 || true
    status=1
  else
    grep -E '^stat::number_of_executed_units|^Done' "$findings/log.txt" || true
  fi
  rm -rf "$work"
  trap - EXIT
done
exit $status
