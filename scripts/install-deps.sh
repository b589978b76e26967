#!/usr/bin/env bash
# Installs, from the machine's package manager, the Debian packages that building and
# testing the calculator needs, and any further ones named as arguments (the fuzzers and
# the valgrind run name theirs). Does nothing when all of them are present.
set -euo pipefail

packages=(cmake g++ make pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux
          libcli11-dev libcsv-dev nlohmann-json3-dev libfast-float-dev libdragonbox-dev parallel
          libtext-csv-perl
          libcerf-dev libboost-dev
          pybind11-dev python3-dev python3-numpy python3-pytest
          libcairo2-dev libfontconfig-dev poppler-utils
          libgdal-dev libgeographiclib-dev
          "$@")

# Not Debian or Ubuntu: nothing can be installed from here. Name the tools that are not
# found and go on; configuring then stops with a clear message for anything missing.
if ! command -v dpkg-query >/dev/null 2>&1 || ! command -v apt-get >/dev/null 2>&1; then
  missing=()
  for tool in cmake c++ make pkg-config tmux; do
    command -v "$tool" >/dev/null 2>&1 || missing+=("$tool")
  done
  if command -v pkg-config >/dev/null 2>&1 && ! pkg-config --exists ncursesw; then
    missing+=("ncursesw (wide-character ncurses)")
  fi
  if [ ${#missing[@]} -gt 0 ]; then
    echo "No apt-get here to install what is missing; please install: ${missing[*]}." \
         "CMake names anything else it needs." >&2
  fi
  exit 0
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
else
  echo "Please install these Debian packages: ${missing[*]}" >&2
  exit 1
fi
