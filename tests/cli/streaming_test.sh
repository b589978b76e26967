#!/usr/bin/env bash
# A batch fed slowly through a pipe answers each row as it comes, before its input
# ends: a row's record is read back while the input stays open, waiting for it (up to a
# generous bound) rather than sleeping.
#   streaming_test.sh path/to/kalpore2
set -uo pipefail

kalpore2=$1
source "$(dirname "$0")/../support/script_checks.sh"

for jobs in 1 4; do
  for format in csv jsonl; do
    coproc BATCH { "$kalpore2" batch --jobs "$jobs" --format "$format" 2>&1; }
    to_batch=${BATCH[1]}
    from_batch=${BATCH[0]}
    echo "name,d1_km,d2_km,d3_km,h1_m,h2_m,freq_mhz" >&"$to_batch"
    [ "$format" = csv ] && { read -r -t 30 header <&"$from_batch" || fail "$jobs jobs: no header"; }
    for i in 1 2 3; do
      echo "row$i,10,5,10,$((100 * i)),150,100" >&"$to_batch"
      if read -r -t 30 line <&"$from_batch"; then
        case $line in
          row$i,* | "{\"name\":\"row$i\""*) ;;
          *) fail "$jobs jobs, $format: row $i answered with: $line" ;;
        esac
      else
        fail "$jobs jobs, $format: row $i not answered while the input stays open"
      fi
    done
    eval "exec $to_batch>&-"
    wait "$BATCH_PID"
    status=$?
    [ "$status" -eq 0 ] || fail "$jobs jobs, $format: status $status"
  done
done

finish "streaming test"
