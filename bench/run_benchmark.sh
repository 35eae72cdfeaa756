#!/usr/bin/env bash
# Whole-program throughput: caliber against the plain stdio dialogue and against cat of its own
# output, on one million conversions read from a file, output to /dev/null. The three commands
# run alternately, RUNS times each (default 7); the medians are compared. Peak memory comes from
# /usr/bin/time (Debian's "time"). Also checks that caliber's peak memory stays flat from a
# thousand to ten million conversions.
#   run_benchmark.sh BUILD_DIR [RUNS]
# BUILD_DIR must hold caliber and bench/stdio_baseline (configure with -DCALIBER_BUILD_BENCHMARKS=ON).
set -euo pipefail
build=$1
runs=${2:-7}
caliber=$build/caliber
baseline=$build/bench/stdio_baseline
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (Debian package: time)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Half "1 N" with N from 1 to 1000, half "2 D" with D from 0.100 to 30.000 in thousandths.
generate() {
  awk -v n="$1" 'BEGIN {
    srand(20261213)
    for (i = 0; i < n; i++) {
      if (i % 2 == 0) printf "1 %d\n", 1 + int(rand() * 1000)
      else { t = 100 + int(rand() * 29901); printf "2 %d.%03d\n", int(t / 1000), t % 1000 }
    }
  }'
}
generate 1000000 >"$work/input"
"$caliber" <"$work/input" >"$work/output"
"$baseline" <"$work/input" >"$work/baseline_output"
if ! cmp -s "$work/output" "$work/baseline_output"; then
  echo "caliber and the stdio baseline disagree on the benchmark input"
  exit 1
fi

# Runs a command once; prints "nanoseconds peak_kib".
measure() {
  local input=$1
  shift
  local start end
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$work/peak" "$@" <"$input" >/dev/null
  end=$(date +%s%N)
  echo "$((end - start)) $(cat "$work/peak")"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.4f", a / b }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A times peaks
for ((r = 0; r < runs; r++)); do
  for name in caliber baseline cat; do
    case $name in
      caliber) result=$(measure "$work/input" "$caliber") ;;
      baseline) result=$(measure "$work/input" "$baseline") ;;
      cat) result=$(measure "$work/output" cat) ;;
    esac
    times[$name]+="${result% *}"$'\n'
    peaks[$name]+="${result#* }"$'\n'
  done
done

printf 'one million conversions: %s bytes in, %s bytes out; %d runs each, medians\n' \
  "$(stat -c %s "$work/input")" "$(stat -c %s "$work/output")" "$runs"
declare -A med
for name in caliber baseline cat; do
  med[$name]=$(printf '%s' "${times[$name]}" | median)
  peak=$(printf '%s' "${peaks[$name]}" | median)
  printf '  %-9s %8.1f ms   peak %6d KiB\n' "$name" "$(ratio "${med[$name]}" 1000000)" "$peak"
done
printf 'speed-up over the stdio baseline: %.2f x\n' "$(ratio "${med[baseline]}" "${med[caliber]}")"
printf 'time relative to cat of the output: %.2f x\n' "$(ratio "${med[caliber]}" "${med[cat]}")"

generate 1000 >"$work/small"
generate 10000000 >"$work/large"
small=$(measure "$work/small" "$caliber")
large=$(measure "$work/large" "$caliber")
printf 'caliber peak memory: %d KiB for a thousand conversions, %d KiB for ten million\n' \
  "${small#* }" "${large#* }"
