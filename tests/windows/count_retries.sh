#!/usr/bin/env bash
# Fails when wine.sh retried more than MOST starts of Wine in this run (each a line of LOG), and
# shows each retry.
#   count_retries.sh LOG MOST
set -uo pipefail
log=$1 most=$2
retries=0
[[ -f $log ]] && retries=$(grep -c '' "$log")
[[ $retries -gt 0 ]] && cat "$log"
echo "$retries starts of Wine retried (at most $most allowed)"
[[ $retries -le $most ]]
