#!/usr/bin/env bash
# Draws the two pictures of the README again with the program itself: the profile of the
# worked example on an Earth of k = 4/3, and its total loss by every method as D3 grows.
# Builds kalpore2 (in build unless BUILD_DIR says otherwise) and writes docs/images.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BUILD_DIR:-build}
bash scripts/install-deps.sh
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j "${JOBS:-2}" --target kalpore2 >/dev/null
kalpore2="$build/bin/kalpore2"

"$kalpore2" profile --d1 10 --d2 5 --d3 10 --h1 200 --h2 150 --freq 100 --power 100 \
  --k 1.3333333333333333 -o docs/images/profile-example.png
"$kalpore2" sweep --vary d3_km --from 2 --to 60 --log --method all \
  --d1 10 --d2 5 --h1 200 --h2 150 --freq 100 --power 100 -o docs/images/sweep-example.png
echo "docs/images: profile-example.png and sweep-example.png drawn again"
