#!/usr/bin/env bash
# How the program ends when its streams end or fail:
#  - a reader that goes away ends it promptly by SIGPIPE, even while its input never ends;
#  - an input that cannot be read, or an output that cannot be written, ends it with status 1
#    and one line on standard error that names the stream and the reason, after what could be
#    written is out;
#  - an empty standard input ends it like the end of input, with status 0.
# Under the locale C.UTF-8, whose reasons the C library gives in English; and the reason in
# Japanese under ja_JP.UTF-8, where that locale and the C library's Japanese messages are
# installed.
#   stream_ends.sh PROGRAM
set -uo pipefail
program=$1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$(dirname "$0")/../transcripts/end_at_menu.expected" "$work/banner_and_menu"

# A reader that goes away. Where whoever started the tests ignores SIGPIPE, the program sees
# the failed write instead and reports it.
sigpipe_ignored=$(( (0x$(awk '/^SigIgn:/ { print $2 }' /proc/$$/status) >> 12) & 1 ))
yes "1 45" | timeout 30 "$program" 2>"$work/stderr" | head -c 100 >/dev/null
status=${PIPESTATUS[1]}
if ((sigpipe_ignored)); then
  [[ $status -eq 1 ]] || fail "status $status after its reader went away, SIGPIPE ignored; expected 1"
  grep -qx 'caliber: 標準出力に書けません: Broken pipe' "$work/stderr" ||
    fail "no report of the broken pipe: $(cat "$work/stderr")"
else
  [[ $status -eq 141 ]] || fail "status $status after its reader went away; expected 141 (SIGPIPE)"
  [[ -s $work/stderr ]] && fail "wrote to standard error after its reader went away: $(cat "$work/stderr")"
fi

# How the program is started @ expected status @ expected standard error @ the file its standard
# output must equal (none where it goes elsewhere).
no_space='caliber: 標準出力に書けません: No space left on device'
cases=(
  'yes "1 45" | timeout 30 "$program" >/dev/full@1@'"$no_space"'@'
  '{ echo 1; yes x; } | timeout 30 "$program" >/dev/full@1@'"$no_space"'@'
  'echo 1 45 | timeout 30 "$program" >&-@1@caliber: 標準出力に書けません: Bad file descriptor@'
  'timeout 30 "$program" </ >"$work/stdout"@1@caliber: 標準入力を読めません: Is a directory@banner_and_menu'
  'timeout 30 "$program" <&- >"$work/stdout"@1@caliber: 標準入力を読めません: Bad file descriptor@banner_and_menu'
  'timeout 30 "$program" </dev/null >"$work/stdout"@0@@banner_and_menu'
)
for case in "${cases[@]}"; do
  IFS='@' read -r command expected_status expected_stderr expected_stdout <<<"$case"
  : >"$work/stdout"
  eval "$command" 2>"$work/stderr" >/dev/null
  status=$?
  [[ $status -eq $expected_status ]] || fail "$command: status $status, expected $expected_status"
  [[ $(cat "$work/stderr") == "$expected_stderr" ]] ||
    fail "$command: standard error is '$(cat "$work/stderr")', expected '$expected_stderr'"
  if [[ -n $expected_stdout ]] && ! cmp -s "$work/$expected_stdout" "$work/stdout"; then
    fail "$command: standard output is not the $expected_stdout"
  fi
done

# Input that never comes (a pipe whose writer, this script, writes nothing): once nothing can
# be written, the program must not wait for it.
mkfifo "$work/silent"
exec 3<>"$work/silent"
timeout 10 "$program" <"$work/silent" >/dev/full 2>"$work/stderr"
status=$?
exec 3>&-
if [[ $status -eq 124 ]]; then fail "waited for input although nothing could be written";
elif [[ $status -ne 1 || $(cat "$work/stderr") != "$no_space" ]]; then
  fail "input that never comes, output to /dev/full: status $status, standard error '$(cat "$work/stderr")'"
fi

# The system's reason in the language of LC_MESSAGES.
if [[ -z $(LC_ALL=ja_JP.UTF-8 locale charmap 2>&1 >/dev/null) ]] &&
  [[ -n $(LC_ALL=ja_JP.UTF-8 TEXTDOMAINDIR=/usr/share/locale gettext -d libc 'No space left on device' 2>/dev/null |
    grep -v 'No space') ]]; then
  reason=$(LC_ALL=ja_JP.UTF-8 gettext -d libc 'No space left on device')
  echo 45 | LC_ALL=ja_JP.UTF-8 "$program" -m >/dev/full 2>"$work/stderr"
  [[ $(cat "$work/stderr") == "caliber: 標準出力に書けません: $reason" ]] ||
    fail "LC_ALL=ja_JP.UTF-8: standard error is '$(cat "$work/stderr")', expected the reason '$reason'"
else
  echo "(no Japanese messages of the C library here: their test is left out)"
fi

[[ $failures -eq 0 ]] && echo "all stream ends behave"
exit $((failures > 0))
