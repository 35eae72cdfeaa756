#!/usr/bin/env bash
# The command line end to end: a table of argument lines (and standard input), each with the
# standard output, standard error and exit status it must give; --help naming every option and
# exit status; and --encoding giving the texts exactly as iconv converts them. The expected texts
# are kept readable (UTF-8, LF) and converted here to what the program must write: UTF-8 under
# the locale C.UTF-8 that the POSIX build runs under here, code page 932 with CR LF line ends for
# the Windows build.
#   command_line.sh PROGRAM VERSION [crlf] [-- RUNNER...]
set -uo pipefail
program=$1 version=$2
shift 2
crlf=false
if [[ ${1:-} == crlf ]]; then crlf=true; shift; fi
[[ ${1:-} == -- ]] && shift
runner=("$@")
# Wine's runner tells whether it can run the program at all (77: skipped).
if [[ ${#runner[@]} -gt 0 && ${runner[-1]} == *wine.sh ]] && ! "${runner[@]}" --check "$program" 2>/dev/null; then
  "${runner[@]}" --check "$program"
  exit $?
fi

# Under Wine this locale makes the ANSI code page 1252, whose best-fit mapping would turn a
# full-width digit argument into an ASCII one if the program took its arguments that way.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
charset=UTF-8
$crlf && charset=CP932
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# shellcheck source=first_difference.sh
source "$(dirname "$0")/first_difference.sh"

# The bytes the program must write for a readable text.
as_written() {
  printf '%b' "$1" | iconv -f UTF-8 -t "$charset" | if $crlf; then sed 's/$/\r/'; else cat; fi
}

run() {  # ARGUMENTS... (standard input from $work/in)
  "${runner[@]}" "$program" "$@" <"$work/in" >"$work/out" 2>"$work/err"
}

# check STATUS 'ARGUMENTS' 'STANDARD INPUT' 'STANDARD OUTPUT' 'STANDARD ERROR'
check() {
  local status=$1 arguments=$2 input=$3 output=$4 errors=$5
  local -a args
  eval "args=($arguments)"
  printf '%b' "$input" >"$work/in"
  run "${args[@]}"
  local got=$?
  [[ $got -eq $status ]] || fail "caliber $arguments: status $got, expected $status"
  as_written "$output" >"$work/expected_out"
  as_written "$errors" >"$work/expected_err"
  cmp -s "$work/out" "$work/expected_out" ||
    fail "caliber $arguments: standard output: $(first_difference "$work/expected_out" "$work/out")"
  cmp -s "$work/err" "$work/expected_err" ||
    fail "caliber $arguments: standard error: $(first_difference "$work/expected_err" "$work/err")" \
      "$(iconv -f "$charset" -t UTF-8 "$work/err" | head -5)"
}

help='詳しくは caliber --help を見てください。'
not_value() { echo "caliber: 「$1」は数値ではありません。"; }
half_width='caliber: 数字、符号、小数点は半角で入力してください (例: 45、-1.5)。\n'

# Conversions.
check 0 '-m 45' '' '11.4\n' ''
check 0 '-m -45' '' '-11.4\n' ''
check 0 '--to-mm 0 -0 +INF -NAN 1e39 -1e-50' '' '0.0\n-0.0\n+INF\n-NAN\n+INF\n-0.0\n' ''
check 0 '--to-caliber 11.43 0.381 0.635 -0.1' '' '45\n2\n2\n-0\n' ''
check 0 '-c 0.127 +NAN 1e38' '' '0\n+NAN\n+INF\n' ''
check 0 '-m -p 3 45' '' '11.430\n' ''
check 0 '-m --precision=0 45' '' '11\n' ''
check 0 '-cp9 1' '' '3.937007666\n' ''
check 0 '-c -p 1 -- -11.43' '' '-45.0\n' ''
check 0 '45 --to-mm' '' '11.4\n' ''
# The filter: white space of any kind between values, CR bytes dropped, 0x1A ends the input.
check 0 '-m' '45\n100\n' '11.4\n25.4\n' ''
check 0 '--to-caliber' '\t11.43  2.54\r\n\n\v\f25.4\r\n\x1a99\n' '45\n10\n100\n' ''
check 0 '-m -p 2' '' '' ''
# Values that are not values.
check 1 '-m 12abc 45 inf 1,5' '' '11.4\n' "$(not_value 12abc)\n$(not_value inf)\n$(not_value 1,5)\n"
check 1 '-m -- -m' '' '' "$(not_value -m)\n"
# What was typed is shown as text; a full-width digit, sign or point gets a line of its own.
check 1 '-m １ ＋１ 口径 ４５ｍｍ' '' '' \
  "$(not_value １)\n$half_width$(not_value ＋１)\n$half_width$(not_value 口径)\n$(not_value ４５ｍｍ)\n$half_width"
check 1 '-m "" " 45"' '' '' "$(not_value '')\n$(not_value ' 45')\n"
# A token of standard input, read in the input's set (the locale's; code page 932 on Windows).
check 1 '-m' "$(printf '45 ４５\n' | iconv -f UTF-8 -t "$charset")" '11.4\n' \
  "caliber: 1 行目の「４５」は数値ではありません。\n$half_width"
# Control characters of every kind, escaped: C0, DEL, C1 (U+009B), the bidirectional ones.
check 1 "-m \$'\\e[2J' \$'a\\x7f' \$'\\u009b2J' \$'\\u202eabc' \$'\\u2066x\\u2069'" '' '' \
  "$(not_value '\\x1B[2J')\n$(not_value 'a\\x7F')\n$(not_value '\\u009B2J')\n$(not_value '\\u202Eabc')\n$(not_value '\\u2066x\\u2069')\n"
check 1 '-c' '1\nx 2\n\n+INFINITY 3' '4\n8\n12\n' \
  'caliber: 2 行目の「x」は数値ではありません。\ncaliber: 4 行目の「+INFINITY」は数値ではありません。\n'
check 1 '-m' "$(printf 'a%.0s' {1..60}) 1\n" '0.3\n' \
  "caliber: 1 行目の「$(printf 'a%.0s' {1..40})...」は数値ではありません。\n"
# Wrong arguments: one line, status 2, nothing done; each message once (which arguments make
# which error is the unit test's, tests/command_line/command_line_test.cpp).
check 2 '45' '' '' "caliber: 「45」を変換するには --to-mm か --to-caliber を指定してください。$help\n"
check 2 'foo' '1\n45\n' '' "caliber: 「foo」を変換するには --to-mm か --to-caliber を指定してください。$help\n"
check 2 '-x' '' '' "caliber: 「-x」は使えないオプションです。$help\n"
check 2 '-m -c 1' '' '' "caliber: --to-mm と --to-caliber は一度に一つだけ指定できます。$help\n"
check 2 '-p 3' '' '' "caliber: --precision は --to-mm か --to-caliber と一緒に指定してください。$help\n"
check 2 '-m -p 10 45' '' '' "caliber: 桁数「10」は正しくありません。0 から 9 で指定してください。$help\n"
check 2 '-m -p' '' '' "caliber: オプション -p には値が要ります。$help\n"
check 2 '--encoding=NO-SUCH-CODE -m 45' '' '' "caliber: 文字コード「NO-SUCH-CODE」には変換できません。$help\n"
check 2 '--encoding= -m 45' '' '' "caliber: 文字コード「」には変換できません。$help\n"
check 2 '--to' '' '' "caliber: 「--to」がどのオプションか決まりません (候補: --to-mm --to-caliber)。$help\n"
# An unknown letter is shown whole, however many bytes it has.
# (A Windows console's code page 932 has no é: escaped, as every such character of an argument.)
e_acute=é
$crlf && e_acute='\\u00E9'
check 2 '-é' '' '' "caliber: 「-$e_acute」は使えないオプションです。$help\n"
check 2 '-m口径' '' '' "caliber: 「-口」は使えないオプションです。$help\n"
check 2 '-mhéx' '' '' "caliber: 「-$e_acute」は使えないオプションです。$help\n"
# An option's argument is not an option, even one that looks like --encoding.
check 2 '-m -p --encoding=UTF-16 45' '' '' \
  "caliber: 桁数「--encoding=UTF-16」は正しくありません。0 から 9 で指定してください。$help\n"
check 2 '-mp --encoding=EUC-JP' '' '' \
  "caliber: 桁数「--encoding=EUC-JP」は正しくありません。0 から 9 で指定してください。$help\n"
# A conversion joined to what is wholly a value takes it; anything else is still refused.
check 0 '-m45' '' '11.4\n' ''
check 0 '-c11.43 0.381' '' '45\n2\n' ''
check 0 '-m-45 -p2' '' '-11.43\n' ''
check 0 '--to-mm=45 100' '' '11.4\n25.4\n' ''
check 0 '--to-c=-11.43' '' '-45\n' ''
check 2 '-m45x' '' '' "caliber: 「-4」は使えないオプションです。$help\n"
check 2 '--to-mm=x' '' '' "caliber: 「--to-mm=x」は使えないオプションです。$help\n"
# A set whose converter would replace or drop a character, of the texts or from outside, is
# refused as one that cannot hold them (on Windows every name but UTF-8's and 932's is).
for name in LATIN1 LATIN1//TRANSLIT ASCII//IGNORE ISO-8859-1//TRANSLIT,IGNORE EUC-KR//TRANSLIT \
  EUC-JP//TRANSLIT EUC-JP//IGNORE ISO-2022-JP//IGNORE CP932//TRANSLIT; do
  check 2 "--encoding=$name -m 45" '' '' "caliber: 文字コード「$name」には変換できません。$help\n"
done
# The version from the build, and a licence line.
check 0 '--version' '' "caliber $version\nMIT ライセンスです。無保証です。\n" ''
check 0 '-V' '' "caliber $version\nMIT ライセンスです。無保証です。\n" ''

# --help: status 0, nothing on standard error, and every option and exit status named.
printf '' >"$work/in"
run --help
[[ $? -eq 0 && ! -s $work/err ]] || fail "--help: status or standard error"
iconv -f "$charset" -t UTF-8 "$work/out" | tr -d '\r' >"$work/help"
for named in '-m, --to-mm' '-c, --to-caliber' '-p, --precision=' '--encoding=' '-h, --help' \
  '-V, --version' '  0  ' '  1  ' '  2  ' 'caliber -m 45 → 11.4' '30.8' 'Ctrl+D' 'guide-ja.md' 'guide-ja.txt'; do
  grep -qF -- "$named" "$work/help" || fail "--help does not name $named"
done
run -h
cmp -s "$work/out" <(as_written "$(cat "$work/help")\n") || fail "-h differs from --help"

# --encoding=NAME ARGUMENTS... (standard input from $work/in) against iconv of the whole output
# of the same run without it, on standard output and standard error alike.
check_encoding() {
  local encoding=$1 iconv_name=$1
  shift
  [[ $encoding == utf8 ]] && iconv_name=UTF-8
  local status
  run "$@"
  status=$?
  iconv -f "$charset" -t "$iconv_name" "$work/out" >"$work/expected_out"
  iconv -f "$charset" -t "$iconv_name" "$work/err" >"$work/expected_err"
  # Standard input too is read in the encoding.
  cp "$work/in" "$work/in.plain"
  iconv -f "$charset" -t "$iconv_name" "$work/in.plain" >"$work/in"
  run --encoding="$encoding" "$@"
  local encoded_status=$?
  mv "$work/in.plain" "$work/in"
  [[ $encoded_status -eq $status ]] ||
    fail "caliber --encoding=$encoding $*: status $encoded_status, without it $status"
  if [[ $encoding == UTF-16 || $encoding == UTF-32 ]]; then
    # Without a byte order in the name, each C library writes its machine's (big-endian under
    # qemu for s390x): compared as text, where a second byte-order mark stands as U+FEFF.
    local stream
    for stream in out err; do
      iconv -f "$encoding" -t UTF-8 "$work/$stream" >"$work/$stream.text" ||
        fail "caliber --encoding=$encoding $*: standard $stream is not $encoding"
      iconv -f "$encoding" -t UTF-8 "$work/expected_$stream" >"$work/expected_$stream.text"
      mv "$work/$stream.text" "$work/$stream"
      mv "$work/expected_$stream.text" "$work/expected_$stream"
    done
  fi
  cmp -s "$work/out" "$work/expected_out" ||
    fail "caliber --encoding=$encoding $*: standard output is not iconv's:" \
      "$(first_difference "$work/expected_out" "$work/out")"
  cmp -s "$work/err" "$work/expected_err" ||
    fail "caliber --encoding=$encoding $*: standard error is not iconv's:" \
      "$(first_difference "$work/expected_err" "$work/err")"
}

# --encoding: every text exactly as iconv converts it, in a pipe (the dialogue's texts, the
# help, the results and the messages). Windows knows only UTF-8 and code page 932.
encodings=(UTF-8 utf8 CP932)
under_wine=false
((${#runner[@]} > 0)) && [[ ${runner[-1]} == *wine.sh ]] && under_wine=true
$under_wine || encodings+=(EUC-JP UTF-16LE)
for encoding in "${encodings[@]}"; do
  for arguments in '' '--help' '-m 45 x' '-c'; do
    printf '1\n45\nx 2\n' >"$work/in"
    # shellcheck disable=SC2086 # the arguments are meant to split
    check_encoding "$encoding" $arguments
  done
done

# Stateful character sets behave as one stream: one byte-order mark, a shift state closed only at
# the end; the output of many blocks (the dialogue's, and the filter's megabytes) and the
# messages on standard error.
if ! $under_wine; then
  for encoding in UTF-16 UTF-32 ISO-2022-JP; do
    for ((i = 0; i < 3000; i++)); do printf '1 45\n2 x\n7\n'; done >"$work/in"
    check_encoding "$encoding"
    { seq 1 300000; printf 'x y\n'; } >"$work/in"
    check_encoding "$encoding" -m
  done
fi

# Standard input under --encoding=UTF-8 is read as UTF-8 (on Windows too, for a file or a pipe).
printf '45 ４５\n' >"$work/in"
run --encoding=UTF-8 -m
printf '11.4\n' | if $crlf; then sed 's/$/\r/'; else cat; fi >"$work/expected_out"
printf 'caliber: 1 行目の「４５」は数値ではありません。\n%b' "$half_width" |
  if $crlf; then sed 's/$/\r/'; else cat; fi >"$work/expected_err"
cmp -s "$work/out" "$work/expected_out" && cmp -s "$work/err" "$work/expected_err" ||
  fail "caliber --encoding=UTF-8 -m <45 ４５: $(first_difference "$work/expected_err" "$work/err")"

# Standard input under --encoding is read in NAME whatever the set, a byte-order mark at its
# start (where the set has one) and a sequence cut short included: the output is, as text, that
# of the same run with the same text in UTF-8.
if ! $under_wine; then
  for encoding in UTF-16LE UTF-16BE UTF-16 UTF-32 UTF-32BE ISO-2022-JP EUC-JP; do
    for arguments in '-m' '-c -p 2' ''; do
      texts=('1\n45\nx 2 ４\n' '2 -1e1 ＋1\n\x1a5\n')
      [[ $encoding == UTF-* ]] && texts+=('\xef\xbb\xbf45 口径\n')
      for text in "${texts[@]}"; do
        printf '%b' "$text" >"$work/in"
        # shellcheck disable=SC2086 # the arguments are meant to split
        run --encoding=UTF-8 $arguments
        utf8_status=$?
        mv "$work/out" "$work/expected_out"
        mv "$work/err" "$work/expected_err"
        printf '%b' "$text" | iconv -f UTF-8 -t "$encoding" >"$work/in"
        # shellcheck disable=SC2086
        run --encoding="$encoding" $arguments
        status=$?
        for stream in out err; do
          iconv -f "$encoding" -t UTF-8 "$work/$stream" >"$work/$stream.text" ||
            fail "caliber --encoding=$encoding $arguments: standard $stream is not $encoding"
        done
        [[ $status -eq $utf8_status ]] && cmp -s "$work/out.text" "$work/expected_out" &&
          cmp -s "$work/err.text" "$work/expected_err" ||
          fail "caliber --encoding=$encoding $arguments <$text: status $status, in UTF-8 $utf8_status:" \
            "$(first_difference "$work/expected_out" "$work/out.text")" \
            "$(first_difference "$work/expected_err" "$work/err.text")"
      done
    done
  done
  # Bytes that are no character of the set come through as \xFF each, never as a digit.
  printf '4\0005\0 \0x' >"$work/in"
  run --encoding=UTF-16LE -m
  iconv -f UTF-16LE -t UTF-8 "$work/err" >"$work/err.text"
  printf 'caliber: 1 行目の「\\xFF」は数値ではありません。\n' >"$work/expected_err"
  cmp -s "$work/err.text" "$work/expected_err" ||
    fail "caliber --encoding=UTF-16LE -m <45 and a cut unit: $(first_difference "$work/expected_err" "$work/err.text")"
fi

# A character from outside that the output's set cannot hold is shown by its code point: \uHHHH,
# and past U+FFFF \UHHHHHHHH, which the hex digits after it cannot run into. Through each way
# there is of writing it: iconv's character by character (EUC-JP, code page 932), the stream's
# converter (ISO-2022-JP), and Windows' code page 932 for its UTF-16 arguments.
escape_runs=(CP932)
$under_wine || escape_runs=(EUC-JP CP932 ISO-2022-JP)
escape_arguments=(😀00 'a𝟘' $'\U0010FFFF' '€ａ' 口径)
escape_shown=('\\U0001F60000' 'a\\U0001D7D8' '\\U0010FFFF' '\\u20ACａ' 口径)
for encoding in "${escape_runs[@]}"; do
  printf '' >"$work/in"
  encoding_argument=(--encoding="$encoding")
  $under_wine && encoding_argument=()
  run "${encoding_argument[@]}" -m "${escape_arguments[@]}"
  for shown in "${escape_shown[@]}"; do not_value "$shown"; done | printf '%b' "$(cat)\n" |
    iconv -f UTF-8 -t "$encoding" | if $crlf; then sed 's/$/\r/'; else cat; fi >"$work/expected_err"
  cmp -s "$work/err" "$work/expected_err" ||
    fail "caliber --encoding=$encoding -m ${escape_arguments[*]}: $(first_difference "$work/expected_err" "$work/err")"
done

# A wrong command line is reported in the encoding it names, also where the error comes first.
other=EUC-JP
$crlf && other=UTF-8
printf '' >"$work/in"
run -x --encoding=$other
printf 'caliber: 「-x」は使えないオプションです。%s\n' "$help" | iconv -f UTF-8 -t $other |
  if $crlf; then sed 's/$/\r/'; else cat; fi >"$work/expected_err"
cmp -s "$work/err" "$work/expected_err" ||
  fail "caliber -x --encoding=$other: standard error: $(first_difference "$work/expected_err" "$work/err")"

# Shift_JIS in and out (code page 932 on Windows; --encoding=CP932 and a Shift_JIS locale on
# POSIX): a pair that code page 932 does not assign is no character, so its lead byte is escaped
# and what follows is read on its own, as every other set's reader does.
shift_jis_tokens=(  # the token's bytes (printf %b), and how the message shows it, in UTF-8
  '\x85\x40' '\\x85@'
  '\x81\xAD' '\\x81ｭ'
  '\xEB\x40' '\\xEB@'
  '\xEA\xA5x' '\\xEA･x'
  '\x85\x82\x4F' '\\x85０'
  '\x82\x4F\xA0\x82\x50' '０\\xA0１'
)
shift_jis_runs=("")
$crlf || shift_jis_runs=("--encoding=CP932" "LC_ALL=ja_JP.SJIS")
for shift_jis_run in "${shift_jis_runs[@]}"; do
  if [[ $shift_jis_run == LC_ALL=* ]]; then
    ((${#runner[@]} == 0)) && [[ $(LC_ALL=ja_JP.SJIS locale charmap 2>/dev/null) == SHIFT_JIS ]] ||
      continue
    run_shift_jis() { LC_ALL=ja_JP.SJIS "${runner[@]}" "$program" -m <"$work/in" >"$work/out" 2>"$work/err"; }
  else
    run_shift_jis() { "${runner[@]}" "$program" $shift_jis_run -m <"$work/in" >"$work/out" 2>"$work/err"; }
  fi
  for ((i = 0; i < ${#shift_jis_tokens[@]}; i += 2)); do
    printf '%b 45\n' "${shift_jis_tokens[i]}" >"$work/in"
    run_shift_jis
    shown=${shift_jis_tokens[i + 1]}
    expected="caliber: 1 行目の「$shown」は数値ではありません。\n"
    [[ $shown == *[０-９]* ]] && expected+=$half_width
    printf '%b' "$expected" | iconv -f UTF-8 -t CP932 | if $crlf; then sed 's/$/\r/'; else cat; fi \
      >"$work/expected_err"
    cmp -s "$work/err" "$work/expected_err" ||
      fail "$shift_jis_run caliber -m <${shift_jis_tokens[i]}: $(first_difference "$work/expected_err" "$work/err")"
  done
done

# A UTF-8 byte-order mark at the very start of standard input is skipped, in the filter and the
# dialogue, whatever set the input is read in: the output is that of the input without it.
in_runs() {  # RUN ARGUMENTS...: RUN is "", an --encoding, or a locale (LC_ALL=...)
  local how=$1
  shift
  if [[ $how == LC_ALL=* ]]; then
    env "$how" "${runner[@]}" "$program" "$@" <"$work/in" >"$work/out" 2>"$work/err"
  else
    "${runner[@]}" "$program" ${how:+"$how"} "$@" <"$work/in" >"$work/out" 2>"$work/err"
  fi
}
mark_runs=("")
if ! $crlf; then
  mark_runs+=(--encoding=CP932 --encoding=EUC-JP)
  for locale in ja_JP.EUC-JP ja_JP.SJIS; do
    ((${#runner[@]} == 0)) && [[ -z $(LC_ALL=$locale locale charmap 2>&1 >/dev/null) ]] &&
      mark_runs+=("LC_ALL=$locale")
  done
fi
for mark_run in "${mark_runs[@]}"; do
  for arguments in '-m' '-c -p 3' ''; do
    # shellcheck disable=SC2086 # the arguments are meant to split
    for input in '1\n45\n2 x\n' '45 ４\n' '2 1e1'; do
      printf '%b' "$input" >"$work/in"
      in_runs "$mark_run" $arguments
      without=$?
      mv "$work/out" "$work/expected_out"
      mv "$work/err" "$work/expected_err"
      printf '\xef\xbb\xbf%b' "$input" >"$work/in"
      in_runs "$mark_run" $arguments
      [[ $? -eq $without ]] && cmp -s "$work/out" "$work/expected_out" &&
        cmp -s "$work/err" "$work/expected_err" ||
        fail "$mark_run caliber $arguments <mark + $input: $(first_difference "$work/expected_out" "$work/out")" \
          "$(first_difference "$work/expected_err" "$work/err")"
    done
  done
done

# The locale's character set on its own, to pipes: a result, a token shown as text, and
# the line about full-width digits, under the Japanese locales of each set that are installed
# (on this machine: not under an emulator, whose target may not read the host's locale files).
if ((${#runner[@]} == 0)); then
  for locale in ja_JP.UTF-8 ja_JP.EUC-JP ja_JP.SJIS; do
    locale_charset=$(LC_ALL=$locale locale charmap 2>/dev/null)
    [[ -z $(LC_ALL=$locale locale charmap 2>&1 >/dev/null) ]] || continue
    [[ $locale_charset == SHIFT_JIS ]] && locale_charset=CP932
    printf '1\n45\n' >"$work/in"
    LC_ALL=$locale "${runner[@]}" "$program" -m 45 "$(printf '４５' | iconv -t "$locale_charset")" \
      <"$work/in" >"$work/out" 2>"$work/err"
    printf '11.4\n' >"$work/expected_out"
    { not_value ４５; printf '%b' "$half_width"; } | iconv -t "$locale_charset" >"$work/expected_err"
    cmp -s "$work/out" "$work/expected_out" && cmp -s "$work/err" "$work/expected_err" ||
      fail "LC_ALL=$locale caliber -m 45 ４５: $(first_difference "$work/expected_err" "$work/err")"
  done
fi

exit $((failures > 0))
