#!/usr/bin/env bash
# Runs the long random session of the calculator (tests/app/soak_test.cpp) under
# valgrind memcheck: any memory error or definitely lost block fails it.
#   scripts/valgrind-soak.sh            30000 keys (KALPORE2_SOAK_KEYS overrides)
# Builds the soak test in a build directory of its own, build/valgrind-soak.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/valgrind-soak"
export KALPORE2_SOAK_KEYS=${KALPORE2_SOAK_KEYS:-30000}

bash "$root/scripts/install-deps.sh" valgrind
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALPORE2_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j2 --target soak_test

valgrind --tool=memcheck --error-exitcode=1 --leak-check=full \
  --errors-for-leak-kinds=definite --track-origins=yes \
  "$build/bin/soak_test" --gtest_filter='SoakTest.*'
