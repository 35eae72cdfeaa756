# The measuring of the whole-program benchmarks, sourced by run_benchmark.sh and
# run_filter_benchmark.sh. The caller sets `work` (a scratch folder) and `failures` (0).

[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (Debian package: time)"; exit 1; }

# Runs a command once with standard input from a file and prints its wall time in
# microseconds, read from bash's own clock ($EPOCHREALTIME) around it: no timing program's
# start-up is counted, and unlike bash's `time` (milliseconds at best) the runs of a few
# milliseconds keep their digits.
measure() {  # input command
  local input=$1 command=$2 start
  start=$EPOCHREALTIME
  eval "$command" <"$input" >/dev/null
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%d", (b - a) * 1000000 }'
}

# The ordinary workload's numbers, one a line, alternately an integer caliber from 1 to 1000 and
# a diameter with three decimals from 0.100 to 30.000, each after its prefix (the dialogue's
# choice, or none for the filter); random with a fixed seed.
calibers_and_diameters() {  # count seed [caliber_prefix diameter_prefix]
  awk -v n="$1" -v seed="$2" -v caliber="${3:-}" -v diameter="${4:-}" 'BEGIN {
    srand(seed)
    for (i = 0; i < n; i++) {
      if (i % 2 == 0) printf "%s%d\n", caliber, 1 + int(rand() * 1000)
      else { t = 100 + int(rand() * 29901); printf "%s%d.%03d\n", diameter, int(t / 1000), t % 1000 }
    }
  }'
}

# Long entries: COUNT passes, alternately choice 1 and 2, each with a value of about 20,000
# digits (random with a fixed seed).
long_entries() {  # count
  awk -v n="$1" 'BEGIN {
    srand(20261214)
    for (i = 0; i < n; i++) {
      printf "%d %d.", 1 + i % 2, 1 + int(rand() * 99)
      for (j = 0; j < 19980; j++) printf "%d", int(rand() * 10)
      printf "\n"
    }
  }'
}

# Peak memory in KiB of a command without a pipe (Debian's /usr/bin/time), the median of five
# runs: it varies by up to two hundred KiB from run to run.
peak_of() {  # input command...
  local input=$1
  shift
  for _ in 1 2 3 4 5; do
    /usr/bin/time -f '%M' -o "$work/peak" "$@" <"$input" >/dev/null
    cat "$work/peak"
  done | median
}

# What the figures were measured on and how.
describe_run() {  # build_dir runs
  local compiler
  compiler=$(awk -F= '/^CMAKE_CXX_COMPILER:/ {print $2}' "$1/CMakeCache.txt")
  echo "machine:  $(uname -m), $(nproc) cores, $(awk -F': ' '/model name/ {print $2; exit}' /proc/cpuinfo)"
  echo "compiler: $("$compiler" --version | head -n 1)"
  echo "commit:   $(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --short HEAD 2>/dev/null || echo unknown)"
  echo "date:     $(date -u '+%Y-%m-%d %H:%M UTC')"
  echo "runs:     $2 of each command, alternating; medians"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Prints one figure against its target and counts it in `failures` where it is missed.
check() {  # name value target
  local verdict=met
  if awk -v v="$2" -v t="$3" 'BEGIN { exit !(v > t) }'; then verdict=MISSED; failures=$((failures + 1)); fi
  printf '%-70s %6s  (target <= %s) %s\n' "$1" "$2" "$3" "$verdict"
}
