#!/usr/bin/env bash
# Instructions per conversion, counted by valgrind's callgrind (repeatable whatever else the
# machine does, unlike wall time), for each workload of run_benchmark.sh and
# run_filter_benchmark.sh at a tenth of their size, for this build and, where given, an earlier
# one beside it.
#   instruction_counts.sh BUILD_DIR [EARLIER_BUILD_DIR]
# BUILD_DIR must hold caliber and bench/boundary_entries (-DCALIBER_BUILD_BENCHMARKS=ON).
set -euo pipefail
# The dialogue in Shift_JIS: this build asked for it with --encoding=CP932, and earlier ones
# (before 1.2.0) as they write it to files without being asked, which they would otherwise
# convert through iconv to the same bytes.
export LC_ALL=C.UTF-8
build=$1
earlier=${2:-}
command -v valgrind >/dev/null || { echo "valgrind is missing (Debian package: valgrind)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# shellcheck source=timing.sh
source "$(dirname "$0")/timing.sh"

calibers_and_diameters 100000 20261213 "1 " "2 " >"$work/ordinary.in"
calibers_and_diameters 200000 20261215 >"$work/filter.in"
"$build/bench/boundary_entries" 10000 >"$work/boundary.in"
long_entries 200 >"$work/long.in"

# The instructions one run executes.
instructions() {  # program input [arguments...]
  local program=$1 input=$2
  shift 2
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.out" "$program" "$@" \
    <"$input" >/dev/null 2>"$work/log"
  sed -nE 's/.*Collected : ([0-9]+).*/\1/p' "$work/log"
}

printf '%-10s %12s %16s' workload conversions "instructions/conv"
[[ -n $earlier ]] && printf ' %16s %8s' "earlier build" ratio
echo
for workload in ordinary filter boundary long; do
  case $workload in
    ordinary) count=100000 arguments=() ;;
    filter) count=200000 arguments=(--to-mm) ;;
    boundary) count=10000 arguments=() ;;
    long) count=200 arguments=() ;;
  esac
  now=$(instructions "$build/caliber" "$work/$workload.in" --encoding=CP932 "${arguments[@]}")
  printf '%-10s %12d %16.1f' "$workload" "$count" "$(ratio "$now" "$count")"
  if [[ -n $earlier ]]; then
    before=$(instructions "$earlier/caliber" "$work/$workload.in" "${arguments[@]}")
    printf ' %16.1f %8s' "$(ratio "$before" "$count")" "$(ratio "$now" "$before")"
  fi
  echo
done
