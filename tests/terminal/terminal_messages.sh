#!/usr/bin/env bash
# Messages that show what was typed, in real terminals (tmux panes) of a UTF-8, an EUC-JP and a
# Shift_JIS locale: a control character of any kind in an argument (one that clears the screen,
# moves the cursor, or starts a CSI sequence; C1 controls; bidirectional controls) reaches the
# terminal only as its escape, so the screen keeps what stood on it and the lines read as the
# program wrote them; and Japanese is shown as text, with the line about full-width digits.
#   terminal_messages.sh PROGRAM
# Says what is missing and exits 77 (skipped) where tmux or one of the locales is missing; .ci/run makes them.
set -uo pipefail
program=$1

command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 77; }
for needed in ja_JP.UTF-8:UTF-8 ja_JP.EUC-JP:EUC-JP ja_JP.SJIS:SHIFT_JIS; do
  if [[ $(LC_ALL=${needed%%:*} locale charmap 2>/dev/null) != "${needed#*:}" ]]; then
    echo "skipped: locale ${needed%%:*} is not installed"
    exit 77
  fi
done

# shellcheck source=tmux_pane.sh
source "$(dirname "$0")/tmux_pane.sh"

not_value() { echo "caliber: 「$1」は数値ではありません。"; }
half_width='caliber: 数字、符号、小数点は半角で入力してください (例: 45、-1.5)。'

# Locale @ character set @ the arguments (bash $'...' words) @ the lines they must show. The
# Japanese sets have no C1 or bidirectional controls to type.
c0_arguments=$'\e[2J\e[H \ra\x7f \e]0;title\a'
c0_lines=("$(not_value '\x1B[2J\x1B[H')" "$(not_value '\x0Da\x7F')" "$(not_value '\x1B]0;title\x07')")
japanese_lines=("$(not_value '１')" "$half_width" "$(not_value '口径')")
cases=(
  "ja_JP.UTF-8@UTF-8"
  "ja_JP.EUC-JP@EUC-JP"
  "ja_JP.SJIS@CP932"
)
for case in "${cases[@]}"; do
  IFS='@' read -r locale charset <<<"$case"
  failures_before=$failures
  arguments=()
  read -r -d '' -a arguments <<<"$c0_arguments"
  arguments+=("$(printf '１' | iconv -t "$charset")" "$(printf '口径' | iconv -t "$charset")")
  lines=("${c0_lines[@]}" "${japanese_lines[@]}")
  if [[ $charset == UTF-8 ]]; then
    arguments+=($'\u009b2J' $'\u202eabc' $'\u2066x\u2069y')
    lines+=("$(not_value '\u009B2J')" "$(not_value '\u202Eabc')" "$(not_value '\u2066x\u2069y')")
  fi
  start "$locale" bash -c 'echo "the line above"; "$0" -m "$@"' "$program" "${arguments[@]}"
  decoded() { received "$charset" | tr -d '\r'; }
  wait_for decoded "exit status 1" || continue
  for line in "${lines[@]}"; do
    decoded | grep -qxF -- "$line" || fail "$locale: no line '$line' in what the terminal got"
  done
  # Nothing moved the cursor: the first line still stands, and every message line is on the
  # screen whole.
  screen | head -n 1 | grep -qxF "the line above" || fail "$locale: the screen was changed: $(screen | head -3)"
  [[ $charset == UTF-8 ]] && for line in "${lines[@]}"; do
    screen | grep -qxF -- "$line" || fail "$locale: the screen does not show '$line'"
  done
  # No control byte reached the terminal but the line ends.
  LC_ALL=C grep -q $'[\x01-\x09\x0b\x0c\x0e-\x1f\x7f]' "$work/raw" &&
    fail "$locale: a control byte reached the terminal: $(od -c "$work/raw" | grep -m 3 '\\033\|177')"
  [[ $charset == UTF-8 ]] && LC_ALL=C grep -qE $'\xc2[\x80-\x9f]|\xe2\x80[\xaa-\xae]|\xe2\x81[\xa6-\xa9]' "$work/raw" &&
    fail "$locale: a C1 or bidirectional control reached the terminal"
  ((failures == failures_before)) && echo "ok: $locale"
done

exit $((failures > 0))
