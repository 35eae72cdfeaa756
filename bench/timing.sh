# The measuring of the whole-program benchmarks, sourced by run_benchmark.sh and
# run_filter_benchmark.sh. The caller sets `work` (a scratch folder) and `failures` (0).

[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (Debian package: time)"; exit 1; }

# Runs a command once with standard input from a file and prints its wall time in
# microseconds. Bash's own `time` measures just the command (and, for a pipe, the whole pipe),
# without the start-up of a timing program, which on some machines costs more than the runs.
measure() {  # input command
  local input=$1 command=$2 TIMEFORMAT=%6R
  { time eval "$command" <"$input" >/dev/null; } 2>"$work/time"
  awk '{ printf "%d", $1 * 1000000 }' "$work/time"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# Prints one figure against its target and counts it in `failures` where it is missed.
check() {  # name value target
  local verdict=met
  if awk -v v="$2" -v t="$3" 'BEGIN { exit !(v > t) }'; then verdict=MISSED; failures=$((failures + 1)); fi
  printf '%-70s %6s  (target <= %s) %s\n' "$1" "$2" "$3" "$verdict"
}
