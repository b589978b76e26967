#!/usr/bin/env bash
# Rebuilds the tables of docs/accuracy.md from the methods themselves: builds the
# accuracy_report program (Release, in build/accuracy unless BUILD_DIR says otherwise),
# runs it, and puts its output between the two marker comments of the document.
# With --print, writes the tables to standard output and leaves the document alone.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build/accuracy}
bash scripts/install-deps.sh
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKALPORE2_TESTS=OFF >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target accuracy_report >/dev/null

if [ "${1:-}" = "--print" ]; then
  exec "$build/bin/accuracy_report"
fi

tables=$(mktemp)
trap 'rm -f "$tables" docs/accuracy.md.new' EXIT
"$build/bin/accuracy_report" >"$tables"
awk -v tables="$tables" '
  /<!-- accuracy tables begin -->/ { print; while ((getline line < tables) > 0) print line; skip = 1; next }
  /<!-- accuracy tables end -->/ { skip = 0 }
  !skip
' docs/accuracy.md >docs/accuracy.md.new
mv docs/accuracy.md.new docs/accuracy.md
echo "docs/accuracy.md: tables rebuilt"
