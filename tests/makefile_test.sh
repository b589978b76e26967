#!/usr/bin/env bash
# The Makefile's targets as a user meets them, read with `make -n` so that nothing is
# built or installed: `make run` builds only the calculator before it starts it, and
# `make install` never runs the package manager.
#   makefile_test.sh path/to/source
set -uo pipefail

source=$1
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

commands() {
  make --no-print-directory -n -C "$source" "$1" BUILD_DIR=build-dry-run JOBS=2 2>&1
}

run=$(commands run)
builds=$(grep -E 'cmake --build' <<<"$run")
[[ -n $builds ]] || fail "make run builds nothing: $run"
while read -r build; do
  [[ -z $build ]] && continue
  [[ $build == *"--target kalpore2"* ]] || fail "make run builds more than the calculator: $build"
done <<<"$builds"
grep -q 'build-dry-run/bin/kalpore2$' <<<"$run" || fail "make run does not start the calculator: $run"

install=$(commands install)
grep -Eq 'install-deps|apt-get|sudo' <<<"$install" && fail "make install runs the package manager: $install"
grep -q 'cmake --install' <<<"$install" || fail "make install installs nothing: $install"

if ((failures > 0)); then
  echo "$failures failed" >&2
  exit 1
fi
echo "makefile_test: every check passed"
