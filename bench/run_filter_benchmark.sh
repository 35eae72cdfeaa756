#!/usr/bin/env bash
# The filter (`caliber --to-mm` and `--to-caliber`) as scripts use it, as ratios measured side
# by side in one run: each command runs alternately, RUNS times (default 9), and the medians are
# compared.
#  - workload: one million values, one a line: half integer calibers from 1 to 1000, half
#    diameters with three decimals (fixed seed); output to /dev/null;
#  - against bench/reference_filter.cpp (fast_float, a float product or quotient,
#    std::to_chars, one write), each direction against its own, and against
#    awk '{printf "%.1f\n", $1*0.254}';
#  - peak memory from one to ten million values, and for one token of 10^8 digits.
# The peers round differently, so only their times are compared; caliber's own results are
# first checked against the dialogue's, value by value. With a second build (an earlier commit,
# say), its filter runs too, alternating with the others, after the same check of its output.
#   run_filter_benchmark.sh BUILD_DIR [RUNS] [EARLIER_BUILD_DIR]
# BUILD_DIR must hold caliber and bench/reference_filter (configure with
# -DCALIBER_BUILD_BENCHMARKS=ON, with libfast-float-dev installed).
set -euo pipefail
export LC_ALL=C.UTF-8
build=$1
runs=${2:-9}
earlier=${3:-}
caliber=$(realpath "$build/caliber")
reference=$(realpath "$build/bench/reference_filter")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# shellcheck source=timing.sh
source "$(dirname "$0")/timing.sh"

values() { calibers_and_diameters "$1" 20261215; }

values 1000000 >"$work/values"

# The dialogue's results for the same values, from its own output.
"$caliber" --to-mm <"$work/values" >"$work/filter.out"
sed 's/^/1 /' "$work/values" | "$caliber" --encoding=CP932 | iconv -f CP932 -t UTF-8 |
  sed -n 's/^直径 \(.*\)mm (ミリ)です$/\1/p' >"$work/dialogue.out"
if ! cmp -s "$work/filter.out" "$work/dialogue.out"; then
  echo "the filter and the dialogue disagree"
  exit 1
fi


declare -A command times med
command[caliber]="$caliber --to-mm"
command[reference]="$reference"
command[caliber_c]="$caliber --to-caliber"
command[reference_c]="$reference --to-caliber"
command[awk]="awk '{printf \"%.1f\\n\", \$1*0.254}'"
names=(caliber reference caliber_c reference_c awk)
if [[ -n $earlier ]]; then
  earlier_caliber=$(realpath "$earlier/caliber")
  "$caliber" --to-caliber <"$work/values" >"$work/filter_c.out"
  if ! "$earlier_caliber" --to-mm <"$work/values" | cmp -s - "$work/filter.out" ||
     ! "$earlier_caliber" --to-caliber <"$work/values" | cmp -s - "$work/filter_c.out"; then
    echo "the filter and the earlier build's disagree"
    exit 1
  fi
  command[earlier]="$earlier_caliber --to-mm"
  command[earlier_c]="$earlier_caliber --to-caliber"
  names+=(earlier earlier_c)
fi
for ((r = 0; r < runs; r++)); do
  for name in "${names[@]}"; do times[$name]+="$(measure "$work/values" "${command[$name]}")"$'\n'; done
done
for name in "${names[@]}"; do med[$name]=$(printf '%s' "${times[$name]}" | median); done

values 10000000 >"$work/values10m"
{ printf '1\n'; head -c 100000000 /dev/zero | tr '\0' 7; printf '\n2\n'; } >"$work/long_token"
peak_1m=$(peak_of "$work/values" "$caliber" --to-mm)
peak_10m=$(peak_of "$work/values10m" "$caliber" --to-mm)
peak_long=$(peak_of "$work/long_token" "$caliber" --to-mm)
peak_reference=$(peak_of "$work/values" "$reference")

describe_run "$build" "$runs"
echo
for name in "${names[@]}"; do
  printf '%-10s %7.1f ms\n' "$name" "$(ratio "${med[$name]}" 1000)"
done
echo "peak memory: caliber --to-mm $peak_1m KiB for a million values, $peak_10m KiB for ten million, $peak_long KiB for one token of 10^8 digits; reference filter $peak_reference KiB"
echo

check "caliber --to-mm against the reference filter" "$(ratio "${med[caliber]}" "${med[reference]}")" 0.1
check "caliber --to-caliber against the reference filter" "$(ratio "${med[caliber_c]}" "${med[reference_c]}")" 0.1
check "caliber --to-mm against awk" "$(ratio "${med[caliber]}" "${med[awk]}")" 0.1
check "peak memory, ten million values against one million" "$(ratio "$peak_10m" "$peak_1m")" 1.05
check "peak memory, a token of 10^8 digits against a million values" "$(ratio "$peak_long" "$peak_1m")" 1.05
if [[ -n $earlier ]]; then
  echo
  echo "against the earlier build ($earlier): --to-mm $(ratio "${med[caliber]}" "${med[earlier]}"), --to-caliber $(ratio "${med[caliber_c]}" "${med[earlier_c]}")"
fi
exit $((failures > 0))
