#!/usr/bin/env bash
# The bytes the program writes to a terminal (a pseudo-terminal under `script`) in each kind of
# locale, decoded in the character set the terminal must be using: a transcript of every text,
# byte for byte, with the terminal's CR LF line ends.
#   terminal_charsets.sh PROGRAM INPUT EXPECTED
# EXPECTED is the readable (UTF-8) screen for INPUT. Says what is missing and exits 77 (skipped) where `script` or one
# of the Japanese locales is missing; `.ci/run` generates them.
set -uo pipefail
program=$1 input=$2 expected=$3

command -v script >/dev/null || { echo "skipped: script (util-linux) is not installed"; exit 77; }
loads() { [[ $(LC_ALL=$1 locale charmap 2>/dev/null) == "$2" ]] && ! LC_ALL=$1 locale 2>&1 >/dev/null | grep -q .; }
for needed in ja_JP.UTF-8:UTF-8 ja_JP.EUC-JP:EUC-JP ja_JP.SJIS:SHIFT_JIS; do
  if ! loads "${needed%%:*}" "${needed#*:}"; then
    echo "skipped: locale ${needed%%:*} is not installed (localedef -i ja_JP -f ${needed#*:} ${needed%%:*})"
    exit 77
  fi
done
missing=
for name in en_US.UTF-8 xx_XX.UTF-8; do
  loads "$name" UTF-8 || { missing=$name; break; }
done
[[ -n $missing ]] || { echo "every locale meant to be missing is installed"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Locale variables @ character set the terminal gets.
cases=(
  '@UTF-8'
  'LANG=C@UTF-8'
  'LC_ALL=POSIX LANG=ja_JP.EUC-JP@UTF-8'
  "LANG=$missing@UTF-8"
  'LANG=ja_JP.UTF-8@UTF-8'
  'LANG=ja_JP.EUC-JP@EUC-JP'
  'LC_CTYPE=ja_JP.SJIS@CP932'
)
for case in "${cases[@]}"; do
  IFS='@' read -r variables charset <<<"$case"
  iconv -f UTF-8 -t "$charset" "$expected" | sed 's/$/\r/' >"$work/expected"
  command_line="env -i PATH=/usr/bin:/bin $variables $(printf '%q' "$program") <$(printf '%q' "$input")"
  script -q -e -c "$command_line" /dev/null </dev/null >"$work/actual"
  status=$?
  if [[ $status -ne 0 ]]; then
    echo "FAIL: ${variables:-no locale variables}: status $status"
    failures=$((failures + 1))
  elif ! cmp -s "$work/expected" "$work/actual"; then
    echo "FAIL: ${variables:-no locale variables}: the terminal does not get $charset; as $charset:"
    iconv -f "$charset" -t UTF-8 -c "$work/actual" | head -5
    failures=$((failures + 1))
  else
    echo "ok: ${variables:-no locale variables}: $charset"
  fi
done
exit $((failures > 0))
