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

# The reason in every mix of LC_CTYPE and LC_MESSAGES: in the language of LC_MESSAGES, and in
# the output's character set, whatever LC_CTYPE's can hold (plain ASCII, Latin-1 and EUC-KR
# make the output UTF-8). The oracle is gettext(1) under the UTF-8 locale of that language.
# The locales this machine lacks are built here, into a directory of their own that LOCPATH
# names before the system's (C.UTF-8 stays a directory there, the others are in its archive).
locales=$work/locales
mkdir -p "$locales"
built_locale() {  # NAME SOURCE CHARMAP: built into $locales, or false
  [[ -d $locales/$1 ]] || localedef -i "$2" -f "$3" "$locales/$1" >/dev/null 2>&1 || [[ -d $locales/$1 ]]
}
reason_in() {  # LANGUAGE_LOCALE: the reason for ENOSPC there, in UTF-8, or nothing
  local text
  text=$(LC_ALL=$1 TEXTDOMAINDIR=/usr/share/locale gettext -d libc 'No space left on device' 2>/dev/null)
  [[ $text != 'No space left on device' ]] && printf '%s' "$text"
}
reason_cases=(  # the environment; the UTF-8 locale of its messages; the output's character set
  'LANG=ja_JP.UTF-8 LC_CTYPE=C' ja_JP.UTF-8 UTF-8
  'LC_MESSAGES=ja_JP.UTF-8 LC_CTYPE=POSIX' ja_JP.UTF-8 UTF-8
  'LC_CTYPE=de_DE.ISO-8859-1 LC_MESSAGES=de_DE.UTF-8' de_DE.UTF-8 UTF-8
  'LANG=de_DE.ISO-8859-1' de_DE.UTF-8 UTF-8
  'LC_CTYPE=ko_KR.EUC-KR LC_MESSAGES=ja_JP.UTF-8' ja_JP.UTF-8 UTF-8
  'LC_ALL=ja_JP.EUC-JP' ja_JP.UTF-8 EUC-JP
  'LC_ALL=ja_JP.SJIS' ja_JP.UTF-8 CP932
  'LC_CTYPE=ja_JP.EUC-JP LC_MESSAGES=de_DE.UTF-8' de_DE.UTF-8 EUC-JP
)
if built_locale de_DE.ISO-8859-1 de_DE ISO-8859-1 && built_locale ko_KR.EUC-KR ko_KR EUC-KR &&
  built_locale de_DE.UTF-8 de_DE UTF-8 && built_locale ja_JP.UTF-8 ja_JP UTF-8 &&
  built_locale ja_JP.EUC-JP ja_JP EUC-JP && built_locale ja_JP.SJIS ja_JP SHIFT_JIS; then
  for ((i = 0; i < ${#reason_cases[@]}; i += 3)); do
    read -ra environment <<<"${reason_cases[i]}"
    reason=$(reason_in "${reason_cases[i + 1]}")
    if [[ -z $reason ]]; then
      echo "(no messages of the C library for ${reason_cases[i + 1]}: ${reason_cases[i]} left out)"
      continue
    fi
    # LSAN_OPTIONS goes through, for the sanitize preset's suppressions (tests/sanitizers).
    echo 45 | env -i ${LSAN_OPTIONS:+"LSAN_OPTIONS=$LSAN_OPTIONS"} LOCPATH="$locales:/usr/lib/locale" \
      "${environment[@]}" "$program" -m \
      >/dev/full 2>"$work/stderr"
    printf 'caliber: 標準出力に書けません: %s\n' "$reason" | iconv -f UTF-8 -t "${reason_cases[i + 2]}" \
      >"$work/expected"
    cmp -s "$work/stderr" "$work/expected" ||
      fail "${reason_cases[i]}: standard error is '$(iconv -f "${reason_cases[i + 2]}" -t UTF-8 "$work/stderr" 2>&1)', expected the reason '$reason' in ${reason_cases[i + 2]}"
  done
else
  echo "(localedef cannot build the locales of the reasons' test here: it is left out)"
fi

[[ $failures -eq 0 ]] && echo "all stream ends behave"
exit $((failures > 0))
