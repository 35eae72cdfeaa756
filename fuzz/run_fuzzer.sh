#!/usr/bin/env bash
# Fuzzes one target for FUZZ_SECONDS (default 60) from its committed corpus, which stays as it
# is: what the run finds goes to a folder of its own, kept (with the input that failed, if one
# did) only where the run fails.
#   run_fuzzer.sh FUZZER CORPUS
set -uo pipefail
fuzzer=$1 corpus=$2
work=$(mktemp -d)
mkdir "$work/found"
if ! "$fuzzer" -max_total_time="${FUZZ_SECONDS:-60}" -print_final_stats=1 -artifact_prefix="$work/" \
    "$work/found" "$corpus" 2>"$work/log"; then
  tail -n 60 "$work/log"
  echo "FAILED: $fuzzer (its log, and the input that failed, are kept in $work)"
  exit 1
fi
grep -E '^(Done|stat::number_of_executed_units)' "$work/log"
rm -rf "$work"
