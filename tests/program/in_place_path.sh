#!/usr/bin/env bash
# Shows from outside, on the program as built, that ordinary passes are read in place: gdb counts
# the calls of the readers that work across blocks (read_choice, read_value), which the dialogue
# takes only for a pass that is not whole in the buffer. Over 20,000 ordinary passes in a few
# 64 KiB blocks that is at most a pass or two at each block's end. The same count for passes
# whose choice is written with a leading zero, which the whole-pass parser leaves to the
# readers, shows that the count sees every call.
#   in_place_path.sh CALIBER
set -euo pipefail
export LC_ALL=C.UTF-8  # the output does not depend on the machine's locale
caliber=$1
command -v gdb >/dev/null || { echo "skipped: gdb is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

passes=20000
awk -v n=$passes 'BEGIN { srand(7); for (i = 0; i < n; i++) printf "%d %d.%d\n", 1 + i % 2, 1 + int(rand() * 999), i % 10 }' >"$work/ordinary.in"
awk -v n=$passes 'BEGIN { for (i = 0; i < n; i++) printf "0%d %d\n", 1 + i % 2, 1 + i % 999 }' >"$work/leading_zero.in"

# Prints "CHOICE_CALLS VALUE_CALLS" for a run of the program on the file.
reader_calls() {
  gdb -batch -nx \
    -ex 'set breakpoint pending off' \
    -ex 'break caliber::read_choice' -ex 'ignore 1 100000000' \
    -ex 'break caliber::read_value' -ex 'ignore 2 100000000' \
    -ex "run <$1 >/dev/null" \
    -ex 'info breakpoints' "$caliber" 2>&1 |
    awk '/^[12] +breakpoint/ { n = $1 } /already hit/ { hits[n] = $4 } END { printf "%d %d\n", hits[1], hits[2] }'
}

blocks=$(( ($(stat -c %s "$work/ordinary.in") + 65535) / 65536 ))
read -r choices values < <(reader_calls "$work/ordinary.in")
echo "ordinary passes: $passes in $blocks blocks; read_choice called $choices times, read_value $values times"
# The last call of read_choice meets the end of the input.
if (( choices > blocks + 1 || values > blocks )); then
  echo "ordinary passes went through the readers across blocks"
  exit 1
fi

read -r choices values < <(reader_calls "$work/leading_zero.in")
echo "passes with a choice of two digits: read_choice called $choices times, read_value $values times"
if (( values != passes )); then
  echo "the count missed calls: expected $passes of read_value"
  exit 1
fi
