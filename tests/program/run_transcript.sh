#!/usr/bin/env bash
# Runs the program on one recorded input and compares its output byte for byte with the
# expected screen, which is kept readable (UTF-8, LF) and converted here to what the program
# must write: in the character set of the locale L (`locale L`, which the program runs under),
# or of --encoding=E (`encoding E`, under LC_ALL=C), or else Shift_JIS, what the Windows build
# writes to files; with CR LF line ends for the Windows build.
#   run_transcript.sh PROGRAM INPUT EXPECTED [repeat N] [crlf] [locale L | encoding E]
#                     [-- RUNNER...]
# Says what is missing and exits 77 (skipped) where the locale is not installed.
# With `repeat N` the input is fed N times in a row. EXPECTED is then the screen of one pass:
# the banner (its first three lines) comes once, everything up to the final menu (its last two
# lines) N times, and the final menu once. That makes outputs of many blocks from small files.
set -euo pipefail
program=$1 input=$2 expected=$3
shift 3
repeat=1
if [[ ${1:-} == repeat ]]; then repeat=$2; shift 2; fi
line_ends=lf
if [[ ${1:-} == crlf ]]; then line_ends=crlf; shift; fi
charset=CP932 environment=() options=()
case ${1:-} in
  locale)
    charset=$(LC_ALL=$2 locale charmap 2>/dev/null)
    if [[ $(LC_ALL=$2 locale charmap 2>&1 >/dev/null) ]]; then
      echo "skipped: the locale $2 is not installed"
      exit 77
    fi
    # The program writes its texts as code page 932 where a locale says Shift_JIS.
    [[ $charset == SHIFT_JIS ]] && charset=CP932
    environment=(env "LC_ALL=$2")
    shift 2 ;;
  encoding)
    charset=$2 environment=(env LC_ALL=C) options=("--encoding=$2")
    shift 2 ;;
esac
[[ ${1:-} == -- ]] && shift
runner=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ((repeat == 1)); then
  cp "$input" "$work/input"
  iconv -f UTF-8 -t "$charset" "$expected" >"$work/expected"
else
  sed '1,3d' "$expected" | head -n -2 >"$work/pass"
  for ((i = 0; i < repeat; i++)); do echo "$input"; done | xargs cat >"$work/input"
  {
    head -n 3 "$expected"
    for ((i = 0; i < repeat; i++)); do echo "$work/pass"; done | xargs cat
    tail -n 2 "$expected"
  } | iconv -f UTF-8 -t "$charset" >"$work/expected"
fi
if [[ $line_ends == crlf ]]; then sed -i 's/$/\r/' "$work/expected"; fi

status=0
# Standard error to a file of its own (the dialogue writes nothing there), which also lets
# tests/windows/wine.sh tell a start of Wine that failed from the program's own failure.
"${environment[@]}" "${runner[@]}" "$program" "${options[@]}" <"$work/input" >"$work/actual" \
  2>"$work/errors" || status=$?
if [[ $status -eq 77 ]]; then cat "$work/errors"; exit 77; fi  # the runner is missing: skipped
if [[ -s $work/errors ]]; then
  echo "--- standard error:"
  head -c 2000 "$work/errors"
fi
if [[ $status -ne 0 ]]; then
  echo "exit status $status, expected 0"
  exit 1
fi
if ! cmp "$work/expected" "$work/actual"; then
  echo "--- expected vs actual (as UTF-8):"
  diff <(iconv -f "$charset" -t UTF-8 "$work/expected" | cat -A) \
       <(iconv -f "$charset" -t UTF-8 "$work/actual" | cat -A) | head -40 || true
  exit 1
fi
