#!/usr/bin/env bash
# Each test that ctest last reported as skipped in BUILD_DIR, with what it said was missing: the
# line "skipped: ..." of the project's scripts, or the message of GoogleTest's GTEST_SKIP, which
# ctest's own summary leaves out.
#   skipped_tests.sh BUILD_DIR
set -euo pipefail
log=$1/Testing/Temporary/LastTest.log
[[ -f $log ]] || { echo "no $log: run ctest in $1 first"; exit 1; }
awk '/^[0-9]+\/[0-9]+ Test: / { name = $3 }
     /^skipped: / && !seen[name]++ { print name ": " substr($0, 10) }
     /: Skipped$/ && !seen[name]++ { getline; print name ": " $0 }' "$log"
