#!/usr/bin/env bash
# How the program ends when its streams end or fail:
#  - a reader that goes away, or a full disk, ends it promptly with a non-zero status, even
#    while its input never ends;
#  - a closed or empty standard input ends it like the end of input, with status 0.
#   stream_ends.sh PROGRAM
set -uo pipefail
program=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

yes "1 45" | timeout 30 "$program" | head -c 100 >/dev/null
status=("${PIPESTATUS[@]}")
if [[ ${status[1]} -eq 124 ]]; then fail "kept running after its reader went away";
elif [[ ${status[1]} -eq 0 ]]; then fail "status 0 after its reader went away"; fi

yes "1 45" | timeout 30 "$program" >/dev/full
status=("${PIPESTATUS[@]}")
if [[ ${status[1]} -eq 124 ]]; then fail "kept running while /dev/full refused every write";
elif [[ ${status[1]} -eq 0 ]]; then fail "status 0 although nothing could be written"; fi

{ echo 1; yes x; } | timeout 30 "$program" >/dev/full
status=("${PIPESTATUS[@]}")
if [[ ${status[1]} -eq 124 ]]; then fail "kept asking for a value while /dev/full refused every write";
elif [[ ${status[1]} -eq 0 ]]; then fail "status 0 although nothing could be written"; fi

expected=$(mktemp)
actual=$(mktemp)
trap 'rm -f "$expected" "$actual"' EXIT
printf '1\n45\n' | "$program" | head -c 195 >"$expected"  # banner and menu
for how in closed empty; do
  if [[ $how == closed ]]; then timeout 30 "$program" <&- >"$actual"; else timeout 30 "$program" </dev/null >"$actual"; fi
  status=$?
  [[ $status -eq 0 ]] || fail "status $status with $how standard input"
  cmp -s "$expected" "$actual" || fail "with $how standard input the output is not banner and menu"
done

[[ $failures -eq 0 ]] && echo "all stream ends behave"
exit $((failures > 0))
