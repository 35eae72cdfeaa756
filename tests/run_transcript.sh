#!/usr/bin/env bash
# Runs the program on one recorded input and compares its output byte for byte with the
# expected screen, which is kept readable (UTF-8, LF) and converted here to what the program
# must write: Shift_JIS, with CR LF line ends for the Windows build.
#   run_transcript.sh PROGRAM INPUT EXPECTED [crlf] [-- RUNNER...]
set -euo pipefail
program=$1 input=$2 expected=$3
shift 3
line_ends=lf
if [[ ${1:-} == crlf ]]; then line_ends=crlf; shift; fi
[[ ${1:-} == -- ]] && shift
runner=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
iconv -f UTF-8 -t CP932 "$expected" >"$work/expected"
if [[ $line_ends == crlf ]]; then sed -i 's/$/\r/' "$work/expected"; fi

status=0
"${runner[@]}" "$program" <"$input" >"$work/actual" || status=$?
if [[ $status -eq 77 ]]; then exit 77; fi  # the runner is missing: skipped
if [[ $status -ne 0 ]]; then
  echo "exit status $status, expected 0"
  exit 1
fi
if ! cmp "$work/expected" "$work/actual"; then
  echo "--- expected vs actual (as UTF-8):"
  diff <(iconv -f CP932 -t UTF-8 "$work/expected" | cat -A) \
       <(iconv -f CP932 -t UTF-8 "$work/actual" | cat -A) | head -40 || true
  exit 1
fi
