#!/usr/bin/env bash
# Standard streams left non-blocking by whoever started the program (O_NONBLOCK on a pipe is
# shared by every process that holds it): a slow writer or a slow reader must cost no entry
# and no answer.
#   nonblocking_streams.sh PROGRAM WITH_NONBLOCKING
set -uo pipefail
program=$1 with_nonblocking=$2
export LC_ALL=C.UTF-8  # the output does not depend on the machine's locale
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every answer, as the program gives it when it can read and write at will.
check_answers() {
  local what=$1 input=$2 status=$3
  "$program" <"$input" >"$work/expected"
  [[ $status -eq 0 ]] || fail "$what: status $status, expected 0"
  if ! cmp -s "$work/expected" "$work/actual"; then
    fail "$what: $(wc -c <"$work/actual") bytes of output instead of $(wc -c <"$work/expected")"
  fi
}

# Input that arrives a few bytes at a time, cut in the middle of entries, so that most reads
# find the pipe empty.
for i in $(seq 1 10); do printf '1 %d\n2 %d.5\n' "$i" "$i"; done >"$work/slow_input"
feed_slowly() {
  local data
  data=$(cat "$work/slow_input"; echo x)  # the x keeps the last line feed
  data=${data%x}
  for ((at = 0; at < ${#data}; at += 5)); do
    printf '%s' "${data:at:5}"
    sleep 0.05
  done
}
feed_slowly | timeout 60 "$with_nonblocking" 0 "$program" >"$work/actual"
check_answers "non-blocking input fed slowly" "$work/slow_input" "${PIPESTATUS[1]}"

# Output far larger than a pipe holds, to a reader that pauses: most writes find the pipe full.
for i in $(seq 1 10000); do printf '1 %d\n2 %d\n' "$i" "$i"; done >"$work/many_entries"
read_slowly() {
  sleep 0.5
  for _ in 1 2 3 4; do
    dd bs=64k count=1 iflag=fullblock status=none
    sleep 0.2
  done
  cat
}
timeout 60 "$with_nonblocking" 1 "$program" <"$work/many_entries" | read_slowly >"$work/actual"
check_answers "non-blocking output read slowly" "$work/many_entries" "${PIPESTATUS[0]}"

[[ $failures -eq 0 ]] && echo "non-blocking streams lose nothing"
exit $((failures > 0))
