#!/usr/bin/env bash
# Installs the build into a fresh prefix and uses it as a user would: the example program
# configured with find_package(kalpore2) and built with the warnings on, the same program
# built again from the pkg-config file alone, and, when the Python module is built,
# examples/sweep.py with Debian's python3 importing the installed module. Each must run
# and end with status 0.
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/prefix"
make install PREFIX="$prefix" >/dev/null

# CMake: nothing of the source tree is on the include path, only the prefix.
cmake -S examples -B "$scratch/cmake-build" -DCMAKE_PREFIX_PATH="$prefix" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$scratch/cmake-build" >/dev/null
"$scratch/cmake-build/worked_example"

# pkg-config.
pc_dir=$(dirname "$(find "$prefix" -name kalpore2.pc)")
lib_dir=$(dirname "$(find "$prefix" -name 'libkalpore2.so' | head -n 1)")
# shellcheck disable=SC2046  # the flags are words
c++ -Wall -Wextra -Wpedantic -Werror examples/worked_example.cpp -o "$scratch/pc_example" \
    $(PKG_CONFIG_PATH="$pc_dir" pkg-config --cflags --libs kalpore2) -Wl,-rpath,"$lib_dir"
"$scratch/pc_example" >/dev/null

# Python, if this build has the module.
module=$(find "$prefix" -name 'kalpore2*.so' -path '*-packages/*' | head -n 1)
if [ -n "$module" ]; then
  PYTHONPATH=$(dirname "$module") /usr/bin/python3 examples/sweep.py
fi
echo "installed package: the CMake and pkg-config consumers${module:+ and the Python example} run"
