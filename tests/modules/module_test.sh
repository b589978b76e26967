#!/usr/bin/env bash
# The program loads the picture libraries only through its picture module: the program
# itself needs none of them, the module does, a drawing command loads it from the
# program's own lib/kalpore2, and a missing or foreign module is named with status 69.
# The command line itself is a module too: without it a command ends with status 69 and
# the module's name, and the program needs none of the libraries that only it links.
#   module_test.sh path/to/kalpore2 path/to/kalpore2-pictures.so path/to/kalpore2-commands.so
set -uo pipefail

kalpore2=$1
module=$2
commands=$3
source "$(dirname "$0")/../support/script_checks.sh"
picture_libraries='libcairo|libfontconfig|libfreetype|libX11|libxcb|libpng|libpixman'
path_options=(--d1 10 --d2 5 --d3 10 --h1 200 --h2 150 --freq 100)

loaded=$(ldd "$kalpore2")
grep -Eq "$picture_libraries" <<<"$loaded" &&
  fail "the program itself loads: $(grep -Eo "$picture_libraries" <<<"$loaded" | sort -u | tr '\n' ' ')"
grep -q libcairo <<<"$(ldd "$module")" || fail "the module does not load Cairo"

command_libraries='libcerf|libcsv'
grep -Eq "$command_libraries" <<<"$loaded" && fail "the calculator's program itself loads libcerf or libcsv"
grep -q libcerf <<<"$(ldd "$commands")" || fail "the commands module does not load libcerf"

# The program and its modules as installed: bin/kalpore2 and lib/kalpore2/.
mkdir -p "$work/root/bin" "$work/root/lib/kalpore2"
cp "$kalpore2" "$work/root/bin/kalpore2"
"$work/root/bin/kalpore2" compute "${path_options[@]}" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 69 ] || fail "without the commands module: status $status, not 69"
grep -q "^kalpore2: cannot load $work/root/lib/kalpore2/kalpore2-commands.so: " "$work/err" ||
  fail "without the commands module, standard error says: $(cat "$work/err")"
[ -s "$work/out" ] && fail "without the commands module something was written"
cp "$commands" "$work/root/lib/kalpore2/kalpore2-commands.so"
"$work/root/bin/kalpore2" profile "${path_options[@]}" -o "$work/none.png" 2>"$work/err"
status=$?
[ "$status" -eq 69 ] || fail "without its module: status $status, not 69"
grep -q "^kalpore2: cannot draw: cannot load $work/root/lib/kalpore2/kalpore2-pictures.so: " "$work/err" ||
  fail "without its module, standard error says: $(cat "$work/err")"
[ -e "$work/none.png" ] && fail "without its module a file was made"
"$work/root/bin/kalpore2" compute "${path_options[@]}" >/dev/null || fail "compute needs the module"

cp "$(ldd "$kalpore2" | awk '/libm\.so/ {print $3}')" "$work/root/lib/kalpore2/kalpore2-pictures.so"
"$work/root/bin/kalpore2" profile "${path_options[@]}" -o "$work/foreign.png" 2>"$work/err"
status=$?
[ "$status" -eq 69 ] || fail "with a foreign module: status $status, not 69"
grep -q "is not a module of kalpore2" "$work/err" || fail "with a foreign module: $(cat "$work/err")"

cp "$module" "$work/root/lib/kalpore2/kalpore2-pictures.so"
for picture in profile.png profile.svg profile.pdf; do
  "$work/root/bin/kalpore2" profile "${path_options[@]}" -o "$work/$picture" ||
    fail "profile to $picture failed with its module in place"
done
head -c 8 "$work/profile.png" | grep -q PNG || fail "no PNG drawn"
grep -q "<svg" "$work/profile.svg" || fail "no SVG drawn"
head -c 5 "$work/profile.pdf" | grep -q "%PDF" || fail "no PDF drawn"

finish "module test"
