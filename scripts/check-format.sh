#!/usr/bin/env bash
# Checks that every C++ file git tracks is formatted as .clang-format says; names each
# file that is not, with the first lines clang-format would change, and fails.
#   scripts/check-format.sh          check
#   scripts/check-format.sh --fix    reformat those files in place
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh clang-format
mapfile -t files < <(git ls-files '*.cpp' '*.h')

if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi

drifting=()
for file in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then drifting+=("$file"); fi
done
if [ ${#drifting[@]} -gt 0 ]; then
  echo "Not formatted as .clang-format says (scripts/check-format.sh --fix mends them):" >&2
  for file in "${drifting[@]}"; do
    echo "== $file" >&2
    diff <(cat "$file") <(clang-format "$file") | head -8 >&2 || true
  done
  exit 1
fi
echo "All ${#files[@]} C++ files are formatted."
