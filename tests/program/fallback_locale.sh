#!/usr/bin/env bash
# Under a locale whose character set cannot hold the texts (ISO-8859-1 has no Japanese), the
# program writes UTF-8, as a terminal today almost always is: the dialogue byte for byte as its
# transcript, and a message with the argument it names read as UTF-8 too. The locale is made
# here, in a folder of the test's own (LOCPATH), so that no machine needs it installed.
#   fallback_locale.sh PROGRAM TRANSCRIPTS_DIR
set -euo pipefail
program=$1 transcripts=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! localedef -i de_DE -f ISO-8859-1 "$work/de_DE.ISO-8859-1" >"$work/log" 2>&1; then
  echo "localedef cannot make de_DE in ISO-8859-1 here:"
  cat "$work/log"
  exit 77
fi
# Only the commands run in it: bash itself would not find it.
in_locale() { env LOCPATH="$work" LC_ALL=de_DE.ISO-8859-1 "$@"; }
if [[ $(in_locale locale charmap 2>/dev/null) != ISO-8859-1 ]]; then
  echo "the locale made here does not load"
  exit 77
fi
failures=0

status=0
in_locale "$program" <"$transcripts/screen_example.in" >"$work/out" 2>"$work/err" || status=$?
if [[ $status -ne 0 || -s $work/err ]] ||
   ! cmp "$work/out" "$transcripts/screen_example.expected"; then
  echo "FAIL the dialogue: status $status, standard error:"
  cat "$work/err"
  failures=$((failures + 1))
fi

status=0
in_locale "$program" -m 45 'ｘ' >"$work/out" 2>"$work/err" || status=$?
printf '11.4\n' >"$work/expected_out"
printf 'caliber: 「ｘ」は数値ではありません。\n' >"$work/expected_err"
if [[ $status -ne 1 ]] || ! cmp "$work/out" "$work/expected_out" ||
   ! cmp "$work/err" "$work/expected_err"; then
  echo "FAIL a value that is none: status $status (expected 1)"
  failures=$((failures + 1))
fi

((failures == 0)) && echo "ISO-8859-1 locale: UTF-8 written"
exit $((failures > 0))
