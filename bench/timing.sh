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
