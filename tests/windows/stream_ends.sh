#!/usr/bin/env bash
# How the Windows build ends when its handles end or fail, under Wine: a pipe whose writer
# closes it ends the input normally (status 0); a handle that cannot be read or written ends it
# with status 1 and one line on standard error that names the handle and gives the system's
# reason.
#   stream_ends.sh PROGRAM RUNNER...
# Says what is missing and exits 77 (skipped) where the runner cannot run the program.
set -uo pipefail
program=$1
shift
runner=("$@")
"${runner[@]}" --check "$program" || exit $?
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=../program/first_difference.sh
source "$(dirname "$0")/../program/first_difference.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '1\n45\n2\n30\n' >"$work/input"
"${runner[@]}" "$program" <"$work/input" >"$work/expected" 2>"$work/stderr"
status=$?
# The reference: the program ran (the result of 45 is there) and ended well.
if [[ $status -ne 0 || -s $work/stderr ]] || ! grep -qF '11.4' "$work/expected"; then
  fail "input from a file: status $status, standard error '$(cat "$work/stderr")', output '$(head -c 200 "$work/expected" | cat -A)'"
fi

printf '1\n45\n2\n30\n' | "${runner[@]}" "$program" >"$work/actual" 2>"$work/stderr"
status=${PIPESTATUS[1]}
[[ $status -eq 0 ]] || fail "input from a pipe: status $status, expected 0"
[[ -s $work/stderr ]] && fail "input from a pipe: standard error: $(cat "$work/stderr")"
cmp -s "$work/expected" "$work/actual" ||
  fail "input from a pipe: not the output of the same input from a file:" \
    "$(first_difference "$work/expected" "$work/actual")"

# Its standard handles | the start of the one line expected on standard error.
cases=(
  '<"$work/input" >/dev/full|caliber: 標準出力に書けません: '
  '</ >/dev/null|caliber: 標準入力を読めません: '
)
for case in "${cases[@]}"; do
  IFS='|' read -r redirections expected_start <<<"$case"
  expected_start=$(iconv -f UTF-8 -t CP932 <<<"$expected_start")  # as the program writes it
  command="\"\${runner[@]}\" \"\$program\" $redirections"
  eval "$command" 2>"$work/stderr"
  status=$?
  [[ $status -eq 1 ]] || fail "$command: status $status, expected 1"
  # One CR LF line: the expected start, then the system's reason.
  if [[ $(grep -c '' "$work/stderr") -ne 1 ]] ||
    ! LC_ALL=C grep -qF "$expected_start" "$work/stderr" ||
    ! LC_ALL=C grep -q $'^caliber: ..*\r$' "$work/stderr"; then
    fail "$command: standard error is '$(iconv -f CP932 -t UTF-8 "$work/stderr" | cat -A)'," \
      "expected one line '$(iconv -f CP932 -t UTF-8 <<<"$expected_start")...'"
  fi
done

# Input that never comes (a pipe whose writer, this script, writes nothing): once nothing can
# be written, the program must not wait for it.
mkfifo "$work/silent"
exec 3<>"$work/silent"
timeout 60 "${runner[@]}" "$program" <"$work/silent" >/dev/full 2>"$work/stderr"
status=$?
exec 3>&-
# Status 1 alone could be Wine's failing start; the program's own line proves that it ran.
expected_start=$(iconv -f UTF-8 -t CP932 <<<'caliber: 標準出力に書けません: ')
[[ $status -eq 1 ]] && LC_ALL=C grep -qF "$expected_start" "$work/stderr" ||
  fail "input that never comes, output to /dev/full: status $status, standard error" \
    "'$(iconv -f CP932 -t UTF-8 "$work/stderr" | cat -A)', expected 1 and '$(iconv -f CP932 -t UTF-8 <<<"$expected_start")...'"

# A reason in a language whose letters code page 932 lacks (Wine's German, "Datenträger voll."):
# each such letter escaped as \uHHHH, as in an argument, never replaced by '?'.
LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "${runner[@]}" "$program" <"$work/input" >/dev/full \
  2>"$work/stderr"
if LC_ALL=C grep -q '?' "$work/stderr"; then
  fail "a German reason: standard error is '$(iconv -f CP932 -t UTF-8 "$work/stderr")', with a ?"
elif ! LC_ALL=C grep -qF '\u00' "$work/stderr"; then
  echo "(Wine gave no reason with a letter that code page 932 lacks: that case is left out)"
fi

[[ $failures -eq 0 ]] && echo "all handle ends behave"
exit $((failures > 0))
