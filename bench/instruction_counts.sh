#!/usr/bin/env bash
# Instructions per conversion, counted by valgrind's callgrind (repeatable whatever else the
# machine does, unlike wall time), for each workload of run_benchmark.sh and
# run_filter_benchmark.sh at a tenth of their size, for this build and, where given, an earlier
# one beside it.
#   instruction_counts.sh BUILD_DIR [EARLIER_BUILD_DIR]
# BUILD_DIR must hold caliber and bench/boundary_entries (-DCALIBER_BUILD_BENCHMARKS=ON).
set -euo pipefail
# The dialogue in each character set asked for with --encoding (Shift_JIS for the workloads
# other than the dialogue's), under C.UTF-8. Exits with status 1 where a figure misses its
# target: 200 instructions a dialogue conversion in every set, 100 a filter value, 2,000 a
# near-boundary entry, and one a digit for the long entries (20,000 digits each).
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

# Builds from 1.2.0 on take --encoding; earlier ones write Shift_JIS to files unasked, and only
# that set is counted for them.
takes_encoding() { "$1/caliber" --encoding=CP932 </dev/null >/dev/null 2>&1; }

results=()
printf '%-16s %12s %16s' workload conversions "instructions/conv"
[[ -n $earlier ]] && printf ' %16s %8s' "earlier build" ratio
echo
for workload in ordinary.CP932 ordinary.UTF-8 ordinary.EUC-JP filter.to-mm filter.to-caliber \
                boundary long; do
  input=${workload%%.*}
  encoding=CP932 arguments=()
  case $workload in
    ordinary.*) count=100000 encoding=${workload#*.} target=200 ;;
    filter.*) count=200000 arguments=("--${workload#*.}") target=100 ;;
    boundary) count=10000 target=2000 ;;
    long) count=200 target=20000 ;;
  esac
  now=$(instructions "$build/caliber" "$work/$input.in" --encoding="$encoding" "${arguments[@]}")
  printf '%-16s %12d %16.1f' "$workload" "$count" "$(ratio "$now" "$count")"
  if [[ -n $earlier ]]; then
    if takes_encoding "$earlier"; then
      before=$(instructions "$earlier/caliber" "$work/$input.in" --encoding="$encoding" "${arguments[@]}")
    elif [[ $encoding == CP932 ]]; then
      before=$(instructions "$earlier/caliber" "$work/$input.in" "${arguments[@]}")
    else
      before=
    fi
    [[ -n $before ]] && printf ' %16.1f %8s' "$(ratio "$before" "$count")" "$(ratio "$now" "$before")"
  fi
  echo
  results+=("$workload $(ratio "$now" "$count") $target")
done
echo
for result in "${results[@]}"; do
  read -r workload figure target <<<"$result"
  check "instructions per conversion, $workload" "$figure" "$target"
done
exit $((failures > 0))
