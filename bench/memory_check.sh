#!/usr/bin/env bash
# Peak memory and time of huge inputs beside a two-line session, for the dialogue and for the
# filter (caliber --to-mm). The input is generated on the
# fly into a pipe, so only the program itself is measured (/usr/bin/time -v, Debian's "time").
# Fails when a huge case needs more than LIMIT_KIB (default 4096) beyond the two-line session,
# or gives a wrong answer.
#   memory_check.sh PROGRAM [GIBIBYTES_OF_ENTRIES]    (default 1)
set -uo pipefail
program=$1
gibibytes=${2:-1}
limit_kib=${LIMIT_KIB:-4096}
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time is missing (Debian package: time)"; exit 1; }

# Under C.UTF-8, so the program writes UTF-8, as the expected texts are kept.
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs one case: name, generator function, expected text in the output (UTF-8), or "" for a
# case whose output is too large to keep and goes to /dev/null, then the program's arguments.
baseline_kib=0
failures=0
run_case() {
  local name=$1 generator=$2 expect=$3
  shift 3
  local out=$work/out
  [[ -n $expect ]] || out=/dev/null
  "$generator" | /usr/bin/time -v "$program" "$@" >"$out" 2>"$work/time"
  local status=${PIPESTATUS[1]}
  local kib seconds
  kib=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
  seconds=$(awk -F': ' '/Elapsed \(wall clock\)/ {print $2}' "$work/time")
  local verdict=ok
  if [[ $status -ne 0 ]]; then verdict="exit status $status"; fi
  if [[ -n $expect ]] && ! grep -qF -- "$expect" "$work/out"; then verdict="missing: $expect"; fi
  if [[ $name == two-line* ]]; then
    baseline_kib=$kib
  elif ((kib > baseline_kib + limit_kib)); then
    verdict="peak $((kib - baseline_kib)) KiB above the two-line session"
  fi
  printf '%-44s peak %7d KiB (%+6d)  time %8s  %s\n' "$name" "$kib" "$((kib - baseline_kib))" "$seconds" "$verdict"
  [[ $verdict == ok ]] || failures=$((failures + 1))
}

two_lines() { printf '1\n45\n'; }
# 0.000...0001e100000005 with 10^8 zeros is exactly 10^4 mm, 39370.08 calibers.
long_entry() { printf '2\n0.'; head -c 100000000 /dev/zero | tr '\0' 0; printf '1e100000005\n'; }
blank_lines() { printf '1\n'; head -c 100000000 /dev/zero | tr '\0' '\n'; printf '45\n'; }
many_entries() { yes '1 45' | head -c $((gibibytes * 1024 * 1024 * 1024)); }

run_case "two-line session" two_lines "直径 11.4mm (ミリ)です"
run_case "one entry of 10^8 digits (10^4 mm)" long_entry "39370 口径です"
run_case "10^8 blank lines" blank_lines "直径 11.4mm (ミリ)です"
run_case "$gibibytes GiB of entries" many_entries ""
# 7...7 with 10^8 digits is beyond every float: +INF.
long_token() { printf '45\n'; head -c 100000000 /dev/zero | tr '\0' 7; printf '\n45\n'; }
run_case "filter: a token of 10^8 digits" long_token "+INF" --to-mm
run_case "filter: $gibibytes GiB of values" many_entries "" --to-mm

exit $((failures > 0))
