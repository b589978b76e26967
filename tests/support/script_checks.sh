# What the shell tests share: a scratch folder removed at the end, `fail` to count a
# failed check with its reason, and `finish NAME` to report and set the exit status.
# Sourced by a test script after `set -uo pipefail`.

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

finish() {
  [ "$failures" -eq 0 ] && echo "$1: all passed"
  exit $((failures > 0))
}
