#!/usr/bin/env bash
# Whole-program throughput, as ratios measured side by side in one run: each workload's commands
# run alternately, RUNS times each (default 7), and the medians are compared.
#  - ordinary: one million conversions (half "1 N", N from 1 to 1000; half "2 D", D from 0.100
#    to 30.000; fixed seed), output to /dev/null, against `cat` of caliber's own output to
#    /dev/null and against the plain stdio dialogue (bench/stdio_baseline.cpp);
#  - pipe: the same through a pipe (caliber < in | cat), against cat out | cat;
#  - character sets: the ordinary workload in Shift_JIS, UTF-8 and EUC-JP, each against `cat` of
#    its own output (UTF-8 is about 1.44 times the bytes): at most 1.5 times that cat in each,
#    and the time over that cat in UTF-8 and in EUC-JP within 5% of the Shift_JIS figure;
#  - near-boundary: 100,000 entries of 100-300 digits a hair from a rounding threshold
#    (bench/boundary_entries.cpp), against the stdio dialogue reading them with strtold;
#  - long: 2,000 entries of about 20,000 digits, against the same;
#  - peak memory against the stdio dialogue, and caliber's from a thousand to ten million
#    conversions, and against GNU units converting one value, where it is installed.
# Every output is checked byte for byte against the stdio dialogue's (Shift_JIS, which
# --encoding=CP932 asks for) before anything is timed, and the UTF-8 and EUC-JP outputs against
# iconv of it. Everything runs under the locale C.UTF-8.
# With a second build (an earlier commit, say), its caliber runs every workload too, alternating
# with the others, and each workload's time is given against it.
#   run_benchmark.sh BUILD_DIR [RUNS] [EARLIER_BUILD_DIR]
# BUILD_DIR must hold caliber and bench/ (configure with -DCALIBER_BUILD_BENCHMARKS=ON).
# The targets are the figures shown to be reachable on a 2-core shared machine; the script exits
# 1 when one is missed.
set -euo pipefail
export LC_ALL=C.UTF-8
build=$1
runs=${2:-7}
earlier=${3:-}
caliber_program=$(realpath "$build/caliber")
caliber="$(printf '%q' "$caliber_program") --encoding=CP932"
baseline=$(realpath "$build/bench/stdio_baseline")
boundary_entries=$build/bench/boundary_entries
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# shellcheck source=timing.sh
source "$(dirname "$0")/timing.sh"

ordinary() { calibers_and_diameters "$1" 20261213 "1 " "2 "; }

ordinary 1000000 >"$work/ordinary.in"
"$boundary_entries" 100000 >"$work/boundary.in"
long_entries 2000 >"$work/long.in"

# An earlier build from 1.2.0 on is asked for Shift_JIS as this one is; older ones write it to
# files unasked.
if [[ -n $earlier ]]; then
  earlier_program=$(realpath "$earlier/caliber")
  earlier_caliber=$(printf '%q' "$earlier_program")
  if "$earlier_program" --encoding=CP932 </dev/null >/dev/null 2>&1; then
    earlier_caliber+=" --encoding=CP932"
  fi
fi
for workload in ordinary boundary long; do
  mode=
  [[ $workload == ordinary ]] || mode=long-double
  eval "$caliber" <"$work/$workload.in" >"$work/$workload.out"
  "$baseline" $mode <"$work/$workload.in" >"$work/$workload.baseline"
  if ! cmp -s "$work/$workload.out" "$work/$workload.baseline"; then
    echo "caliber and the stdio dialogue disagree on the $workload workload"
    exit 1
  fi
  if [[ -n $earlier ]] && ! eval "$earlier_caliber" <"$work/$workload.in" | cmp -s - "$work/$workload.out"; then
    echo "caliber and the earlier build disagree on the $workload workload"
    exit 1
  fi
done
for charset in UTF-8 EUC-JP; do
  "$caliber_program" --encoding=$charset <"$work/ordinary.in" >"$work/ordinary.$charset"
  if ! iconv -f CP932 -t $charset "$work/ordinary.out" | cmp -s - "$work/ordinary.$charset"; then
    echo "caliber's $charset output is not iconv's of its Shift_JIS output"
    exit 1
  fi
done

declare -A input command times
add() { input[$1]=$2; command[$1]=$3; }
add caliber "$work/ordinary.in" "$caliber"
add baseline "$work/ordinary.in" "$baseline"
add cat "$work/ordinary.out" cat
add caliber_pipe "$work/ordinary.in" "$caliber | cat"
add cat_pipe "$work/ordinary.out" "cat | cat"
add caliber_utf8 "$work/ordinary.in" "$(printf '%q' "$caliber_program") --encoding=UTF-8"
add cat_utf8 "$work/ordinary.UTF-8" cat
add caliber_eucjp "$work/ordinary.in" "$(printf '%q' "$caliber_program") --encoding=EUC-JP"
add cat_eucjp "$work/ordinary.EUC-JP" cat
add caliber_boundary "$work/boundary.in" "$caliber"
add baseline_boundary "$work/boundary.in" "$baseline long-double"
add caliber_long "$work/long.in" "$caliber"
add baseline_long "$work/long.in" "$baseline long-double"
names=(caliber baseline cat caliber_pipe cat_pipe caliber_utf8 cat_utf8 caliber_eucjp cat_eucjp
       caliber_boundary baseline_boundary caliber_long baseline_long)
if [[ -n $earlier ]]; then
  add earlier "$work/ordinary.in" "$earlier_caliber"
  add earlier_pipe "$work/ordinary.in" "$earlier_caliber | cat"
  # Builds from 1.2.0 on write the other sets when asked.
  if "$earlier_program" --encoding=UTF-8 </dev/null >/dev/null 2>&1; then
    add earlier_utf8 "$work/ordinary.in" "$(printf '%q' "$earlier_program") --encoding=UTF-8"
    add earlier_eucjp "$work/ordinary.in" "$(printf '%q' "$earlier_program") --encoding=EUC-JP"
    names+=(earlier_utf8 earlier_eucjp)
  fi
  add earlier_boundary "$work/boundary.in" "$earlier_caliber"
  add earlier_long "$work/long.in" "$earlier_caliber"
  names+=(earlier earlier_pipe earlier_boundary earlier_long)
fi

for ((r = 0; r < runs; r++)); do
  for name in "${names[@]}"; do
    times[$name]+="$(measure "${input[$name]}" "${command[$name]}")"$'\n'
  done
done

declare -A med peak
for name in "${names[@]}"; do
  med[$name]=$(printf '%s' "${times[$name]}" | median)
  peak[$name]=-
  # shellcheck disable=SC2086 # the command's words are meant to split
  [[ ${command[$name]} == *"|"* ]] || peak[$name]=$(peak_of "${input[$name]}" ${command[$name]})
done

describe_run "$build" "$runs"
echo
printf '%-18s %10s %12s\n' command time peak
for name in "${names[@]}"; do
  printf '%-18s %7.1f ms %8s KiB\n' "$name" "$(ratio "${med[$name]}" 1000)" "${peak[$name]}"
done
echo

ordinary 1000 >"$work/small.in"
ordinary 10000000 >"$work/large.in"
# shellcheck disable=SC2086 # the command's words are meant to split
small=$(peak_of "$work/small.in" $caliber)
# shellcheck disable=SC2086
large=$(peak_of "$work/large.in" $caliber)

check "ordinary, through a pipe, against cat out | cat" \
  "$(ratio "${med[caliber_pipe]}" "${med[cat_pipe]}")" 1.0
# Each character set over cat of its own output; UTF-8 and EUC-JP against Shift_JIS.
over_cat_sjis=$(ratio "${med[caliber]}" "${med[cat]}")
over_cat_utf8=$(ratio "${med[caliber_utf8]}" "${med[cat_utf8]}")
over_cat_eucjp=$(ratio "${med[caliber_eucjp]}" "${med[cat_eucjp]}")
echo "time over cat of its own output: Shift_JIS $over_cat_sjis, UTF-8 $over_cat_utf8, EUC-JP $over_cat_eucjp"
check "ordinary in Shift_JIS, to /dev/null, against cat of its output" "$over_cat_sjis" 1.5
check "ordinary in UTF-8, to /dev/null, against cat of its output" "$over_cat_utf8" 1.5
check "ordinary in EUC-JP, to /dev/null, against cat of its output" "$over_cat_eucjp" 1.5
check "ordinary in UTF-8 over its cat, against Shift_JIS over its cat" \
  "$(ratio "$over_cat_utf8" "$over_cat_sjis")" 1.05
check "ordinary in EUC-JP over its cat, against Shift_JIS over its cat" \
  "$(ratio "$over_cat_eucjp" "$over_cat_sjis")" 1.05
# At least 7.5 times faster.
check "ordinary, against the stdio dialogue" "$(ratio "${med[caliber]}" "${med[baseline]}")" 0.134
check "near-boundary entries of 100-300 digits, against the stdio dialogue" \
  "$(ratio "${med[caliber_boundary]}" "${med[baseline_boundary]}")" 0.5
check "entries of 20,000 digits, against the stdio dialogue" \
  "$(ratio "${med[caliber_long]}" "${med[baseline_long]}")" 0.25
# Reading the locale (C.UTF-8 here), which the stdio dialogue does not, adds about 0.35 MiB;
# libedit is loaded only at a terminal.
check "peak memory, against the stdio dialogue" "$(ratio "${peak[caliber]}" "${peak[baseline]}")" 2.4
# The output block is touched only as far as output goes: a thousand conversions fill a tenth
# of it. From a million on it is full, and the peak must then stay where it is.
echo "caliber peak memory: $small KiB for a thousand conversions, ${peak[caliber]} KiB for a million, $large KiB for ten million"
check "peak memory, ten million conversions against one million" "$(ratio "$large" "${peak[caliber]}")" 1.05
# A converter people already have: GNU units converting one value (Debian package units).
if command -v units >/dev/null; then
  units_peak=$(peak_of /dev/null units -t '45 * 0.01 inch' mm)
  echo "GNU units peak memory for one value: $units_peak KiB"
  check "peak memory of a million conversions, against GNU units converting one value" \
    "$(ratio "${peak[caliber]}" "$units_peak")" 1.10
else
  echo "GNU units is not installed (Debian package units): its peak memory is not compared"
fi
if [[ -n $earlier ]]; then
  echo
  echo "against the earlier build ($earlier):"
  for workload in "" _pipe _utf8 _eucjp _boundary _long; do
    label=${workload#_}
    [[ -n ${med[earlier$workload]:-} ]] || continue
    printf '  %-10s %s\n' "${label:-ordinary}" "$(ratio "${med[caliber$workload]}" "${med[earlier$workload]}")"
  done
fi
exit $((failures > 0))
