#!/usr/bin/env bash
# Builds the Debian package, checks what it holds and what it depends on, unpacks it
# into a scratch directory, draws a picture with the packaged program (through its
# picture module), checks that extract finds its elevation module, and runs the packaged
# calculator in a tmux pane of 80 x 25: the introduction must appear, and Q must end it
# with status 0. The packaged library and headers must build and run the example
# program, and the packaged Python module must import with Debian's python3.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh dpkg-dev groff-base
make package >/dev/null
deb=$(ls build/package/kalpore2_*.deb)
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/kalpore2 ./usr/share/man/man1/kalpore2.1 ./usr/lib/libkalpore2.so.1 \
            ./usr/include/kalpore2/kalpore2.h ./usr/include/kalpore2/version.h \
            ./usr/lib/cmake/kalpore2/kalpore2Config.cmake ./usr/lib/pkgconfig/kalpore2.pc \
            ./usr/lib/kalpore2/kalpore2-pictures.so ./usr/lib/kalpore2/kalpore2-commands.so; do
  grep -qE " $path( -> .*)?\$" <<<"$contents" || { echo "package lacks $path" >&2; exit 1; }
done
grep -q '/dist-packages/kalpore2\..*\.so$' <<<"$contents" || { echo "package lacks the Python module" >&2; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libncursesw6 || { echo "package does not depend on ncurses" >&2; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libcerf || { echo "package does not depend on libcerf" >&2; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libcairo2 || { echo "package does not depend on Cairo" >&2; exit 1; }
grep -q "/kalpore2/kalpore2-elevation.so\$" <<<"$contents" || { echo "package lacks the elevation module" >&2; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libgdal || { echo "package does not depend on GDAL" >&2; exit 1; }

scratch=$(mktemp -d)
socket="kalpore2-package-$$"
trap 'tmux -L "$socket" kill-server 2>/dev/null || true; rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch/root"
groff -ww -z -man "$scratch/root/usr/share/man/man1/kalpore2.1"
"$scratch/root/usr/bin/kalpore2" profile --d1 10 --d2 5 --d3 10 --h1 200 --h2 150 --freq 100 \
  -o "$scratch/profile.png"
head -c 8 "$scratch/profile.png" | grep -q PNG || { echo "the packaged program drew no picture" >&2; exit 1; }

# The library and its headers as packaged, from the unpacked tree alone.
root="$scratch/root/usr"
c++ -std=c++20 -Wall -Wextra -Wpedantic -Werror -I"$root/include" examples/worked_example.cpp \
    -L"$root/lib" -lkalpore2 -Wl,-rpath,"$root/lib" -o "$scratch/worked_example"
"$scratch/worked_example" >/dev/null || { echo "the example does not run on the packaged library" >&2; exit 1; }
PYTHONPATH=$(dirname "$(find "$root/lib" -name 'kalpore2*.so' -path '*dist-packages*')") \
  /usr/bin/python3 -c 'import kalpore2; assert kalpore2.compute(10, 5, 10, 200, 150, 100)["error"] == ""'
# The packaged program finds its elevation module: a missing raster is GDAL's answer (66),
# not a missing module (69).
status=0
"$scratch/root/usr/bin/kalpore2" extract --dem "$scratch/none.tif" --tx 45,7 --rx 45,8 2>/dev/null || status=$?
[ "$status" = 66 ] || { echo "packaged extract ended with status $status, not 66" >&2; exit 1; }

tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 \
  "TERM=xterm-256color $scratch/root/usr/bin/kalpore2; echo \$? > $scratch/status; exec sleep 60"

# Waits, up to 10 s, until the condition holds.
wait_for() {
  for _ in $(seq 200); do
    if eval "$1"; then return 0; fi
    sleep 0.05
  done
  echo "timed out waiting for: $1" >&2
  tmux -L "$socket" capture-pane -p >&2 || true
  return 1
}
wait_for 'tmux -L "$socket" capture-pane -p | grep -q "Program name: KALPORE2.exe"'
tmux -L "$socket" send-keys q
wait_for '[ -s "$scratch/status" ]'
status=$(cat "$scratch/status")
[ "$status" = 0 ] || { echo "packaged calculator ended with status $status" >&2; exit 1; }
echo "package $(basename "$deb"): contents, dependencies and a run are sound"
