#!/usr/bin/env bash
# The real program as a filter: a closed pipe ends it at once and silently, a full disk
# is a write error, a progress line appears only on a terminal, standard output appended
# to the input is refused, and the README's GNU parallel recipe over several jobs gives
# exactly what one run gives, quoted line breaks and all.
#   filter_test.sh path/to/kalpore2
set -uo pipefail

kalpore2=$1
source "$(dirname "$0")/../support/script_checks.sh"

# Paths of every kind: both tops above and below their lines, a bad cell now and then.
# The names are quoted, with what joins their two words between (default ", ").
make_paths() {
  awk -v rows="$1" -v gap="${2:-, }" 'BEGIN {
    print "name,d1_km,d2_km,d3_km,h1_m,h2_m,freq_mhz,power_w"
    for (i = 1; i <= rows; i++) {
      h1 = (i % 997 == 0) ? "12m" : sprintf("%.1f", -50 + (i * 37) % 400)
      printf "\"path %d%seast\",%.3f,%.3f,%.3f,%s,%.1f,%.2f,%d\n", i, gap, 1 + i % 50, 0.5 + i % 13,
             2 + i % 29, h1, -30 + (i * 11) % 300, 30 + (i * 7) % 2000, 1 + i % 100
    }
  }'
}
make_paths 5000 > "$work/paths.csv"

# A closed pipe: the run ends as SIGPIPE ends it (128 + 13), with nothing on standard
# error, also when the shell that started it ignores SIGPIPE.
"$kalpore2" batch "$work/paths.csv" 2>"$work/err" | head -n 1 >/dev/null
status=${PIPESTATUS[0]}
[ "$status" -eq 141 ] || fail "closed pipe: status $status, not 141"
[ -s "$work/err" ] && fail "closed pipe: standard error says: $(head -c 200 "$work/err")"
(trap '' PIPE; "$kalpore2" batch "$work/paths.csv" 2>"$work/err" | head -n 1 >/dev/null
 exit "${PIPESTATUS[0]}")
status=$?
[ "$status" -eq 141 ] || fail "closed pipe with SIGPIPE ignored: status $status, not 141"
[ -s "$work/err" ] && fail "closed pipe with SIGPIPE ignored: standard error says: $(head -c 200 "$work/err")"

# Standard output appended to the input, by its name or through a link: refused at once
# (64), the input as it was, instead of reading its own rows without end.
head -n 100 "$work/paths.csv" >"$work/own.csv"
ln -s "$work/own.csv" "$work/own-link.csv"
cp "$work/own.csv" "$work/own-before.csv"
timeout 20 "$kalpore2" batch "$work/own.csv" >>"$work/own.csv" 2>/dev/null
status=$?
[ "$status" -eq 64 ] || fail "batch F >> F: status $status, not 64"
timeout 20 "$kalpore2" batch <"$work/own.csv" >>"$work/own-link.csv" 2>/dev/null
status=$?
[ "$status" -eq 64 ] || fail "batch < F >> link to F: status $status, not 64"
cmp -s "$work/own.csv" "$work/own-before.csv" || fail "batch F >> F changed F"

# A full disk: a write error, status 74.
"$kalpore2" compute --d1 10 --d2 5 --d3 10 --h1 200 --h2 150 --freq 100 >/dev/full 2>"$work/err"
status=$?
[ "$status" -eq 74 ] || fail "full disk: status $status, not 74"
grep -qx "kalpore2: write error: No space left on device" "$work/err" ||
  fail "full disk: standard error says: $(cat "$work/err")"

# One run: every row answered, the bad ones named on standard error, status 65.
"$kalpore2" batch "$work/paths.csv" >"$work/single.csv" 2>"$work/err"
status=$?
[ "$status" -eq 65 ] || fail "single run: status $status, not 65"
[ "$(wc -l <"$work/single.csv")" -eq 5001 ] || fail "single run: $(wc -l <"$work/single.csv") lines"
[ "$(wc -l <"$work/err")" -eq 5 ] || fail "single run: $(wc -l <"$work/err") messages, not 5"
grep -q $'\r' "$work/err" && fail "a progress line although standard error is not a terminal"

# A progress line on a terminal, for a file; cleared at the end.
if command -v script >/dev/null; then
  make_paths 300000 > "$work/many.csv"
  script -qec "'$kalpore2' batch '$work/many.csv' -o '$work/many.out'" /dev/null >"$work/tty" 2>&1
  grep -qa "kalpore2: [0-9]* rows, [0-9]* rows/s, [0-9]*%" "$work/tty" || fail "no progress line on a terminal"
  tail -c 3 "$work/tty" | od -c | grep -q ' \\r' || fail "the progress line is not cleared at the end"
fi

# The README's GNU parallel recipe over four jobs gives exactly what one run gives, on
# names that hold a comma and a line break inside their quotes, with LF and CRLF ends.
make_paths 5000 $',\n' >"$work/multi.csv"
sed 's/$/\r/' "$work/multi.csv" >"$work/multi-crlf.csv"
recipe=(--pipe --csv --header : --keep-order --block 40k -j4)
for input in multi multi-crlf; do
  "$kalpore2" batch "$work/$input.csv" >"$work/single.csv" 2>/dev/null
  rm -f "$work/joblog"
  parallel "${recipe[@]}" --joblog "$work/joblog" \
    "'$kalpore2' batch \$([ {#} -eq 1 ] || echo --no-header)" <"$work/$input.csv" \
    >"$work/parallel.csv" 2>/dev/null
  [ "$(tail -n +2 "$work/joblog" | wc -l)" -ge 4 ] || fail "$input: parallel ran fewer than 4 jobs"
  cmp -s "$work/single.csv" "$work/parallel.csv" || fail "$input: parallel CSV differs from one run's"

  "$kalpore2" batch --format jsonl "$work/$input.csv" >"$work/single.jsonl" 2>/dev/null
  parallel "${recipe[@]}" "$kalpore2" batch --format jsonl <"$work/$input.csv" \
    >"$work/parallel.jsonl" 2>/dev/null
  cmp -s "$work/single.jsonl" "$work/parallel.jsonl" || fail "$input: parallel JSON lines differ from one run's"
done

# The recipe's stated limit: a quote that never closes still ends with a non-zero status,
# where the same rows without it end with 0.
make_paths 900 $',\n' >"$work/clean.csv"
awk 'NR == 401 { $0 = "\"" $0 } { print }' "$work/clean.csv" >"$work/stray.csv"
parallel "${recipe[@]}" "$kalpore2" batch --format jsonl <"$work/clean.csv" >/dev/null 2>&1 ||
  fail "900 good rows under parallel ended with a non-zero status"
parallel "${recipe[@]}" "$kalpore2" batch --format jsonl <"$work/stray.csv" >/dev/null 2>&1 &&
  fail "a stray quote under parallel ended with status 0"

# Without a terminal, the calculator opened on a path ends as the bare calculator does:
# the same one line and the same status.
bare_status=0; "$kalpore2" </dev/null >"$work/bare.out" 2>"$work/bare.err" || bare_status=$?
opened_status=0
"$kalpore2" calculator --d1 10 --d2 5 --d3 10 --h1 200 --h2 150 --freq 100 </dev/null \
  >"$work/opened.out" 2>"$work/opened.err" || opened_status=$?
[ "$opened_status" -eq "$bare_status" ] && [ "$bare_status" -ne 0 ] ||
  fail "calculator without a terminal: status $opened_status, the bare calculator's $bare_status"
cmp -s "$work/bare.err" "$work/opened.err" ||
  fail "calculator without a terminal says: $(head -c 200 "$work/opened.err")"

finish "filter test"
