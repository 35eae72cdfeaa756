#!/usr/bin/env bash
# Line editing in real terminals (tmux panes), in a build with libedit:
#  - the Up arrow recalls earlier lines and the Left arrow moves within one, typed-ahead lines
#    keep their order, and Ctrl+D ends the input only on an empty line: a whole session, screen
#    for screen, with no escape sequence left on it;
#  - Ctrl+C ends the program by SIGINT and Ctrl+Z stops it, with the terminal put back;
#  - a full-width character is typed and deleted whole in UTF-8 and EUC-JP locales, and the
#    dialogue gets the terminal's own bytes;
#  - a terminal whose output goes to a pipe is read as it is, without libedit.
#   terminal_line_editing.sh PROGRAM
# Says what is missing and exits 77 (skipped) where tmux or one of the locales is missing; .ci/run makes them.
set -uo pipefail
program=$1

command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 77; }
for needed in C.UTF-8:UTF-8 ja_JP.UTF-8:UTF-8 ja_JP.EUC-JP:EUC-JP; do
  if [[ $(LC_ALL=${needed%%:*} locale charmap 2>/dev/null) != "${needed#*:}" ]]; then
    echo "skipped: locale ${needed%%:*} is not installed"
    exit 77
  fi
done

# shellcheck source=tmux_pane.sh
source "$(dirname "$0")/tmux_pane.sh"

menu_line="直径から口径に変換する場合は 2 を入力してください"
diameter="直径 11.4mm (ミリ)です"
caliber="118 口径です"
notice="無効な番号です。1 か 2 を入力してください"

# --- A whole session, screen for screen.
start C.UTF-8 "$program"
session() {
  wait_for screen "$menu_line" && editing || return
  typed "1 45" && keys Enter
  wait_for screen "$diameter" && editing || return
  keys Up Enter
  wait_for screen "$diameter" 2 && editing || return
  typed "2 0" && keys Left && typed 3 && keys Enter
  wait_for screen "$caliber" && editing || return
  # Typed ahead: both lines arrive before the program reads the first.
  keys -l 1 \; send-keys Enter \; send-keys -l 45 \; send-keys Enter
  wait_for screen "$diameter" 3 && editing || return
  # Ctrl+D within a line neither ends the input nor cuts the line short.
  typed 4 && keys C-d && typed 5 && keys Enter
  wait_for screen "$notice" && editing || return
  # Back over 45 and 1 (each kept once) to 2 30.
  keys Up Up Up Enter
  wait_for screen "$caliber" 2 && editing || return
  keys C-d
  wait_for screen "terminal:" || return
}
if session; then
  diff <(screen) - <<EOF || fail "the session's screen differs (< seen, > expected)"
　　　銃弾の口径と直径の相互変換プログラムです。
　　　終了は Alt + F4 か右上のバッテンです。

口径から直径に変換する場合は 1 を入力してください
直径から口径に変換する場合は 2 を入力してください
1 45

口径を入力してください
直径 11.4mm (ミリ)です

口径から直径に変換する場合は 1 を入力してください
直径から口径に変換する場合は 2 を入力してください
1 45

口径を入力してください
直径 11.4mm (ミリ)です

口径から直径に変換する場合は 1 を入力してください
直径から口径に変換する場合は 2 を入力してください
2 30

直径(mm)を入力してください
118 口径です

口径から直径に変換する場合は 1 を入力してください
直径から口径に変換する場合は 2 を入力してください
1

口径を入力してください
45
直径 11.4mm (ミリ)です

口径から直径に変換する場合は 1 を入力してください
直径から口径に変換する場合は 2 を入力してください
45
無効な番号です。1 か 2 を入力してください

口径から直径に変換する場合は 1 を入力してください
直径から口径に変換する場合は 2 を入力してください
2 30

直径(mm)を入力してください
118 口径です

口径から直径に変換する場合は 1 を入力してください
直径から口径に変換する場合は 2 を入力してください
exit status 0
terminal: icanon echo 
EOF
fi

# --- Ctrl+C in the middle of a line: the default outcome, with the terminal put back.
start C.UTF-8 "$program"
if wait_for screen "$menu_line" && editing; then
  typed "1 4" && keys C-c
  if wait_for screen "terminal:"; then
    screen | grep -q "exit status 130$" || fail "Ctrl+C: not ended by SIGINT: $(screen | grep 'exit status')"
    screen | grep -qx "terminal: icanon echo " || fail "Ctrl+C: the terminal is not put back: $(screen | tail -n 1)"
  fi
fi

# --- Ctrl+Z under a shell with job control: stopped, and on `fg` the line goes on where it was.
start C.UTF-8 env PS1='$ ' bash --norc --noprofile -i
if wait_for screen '$ '; then
  typed "$(printf '%q' "$program")" && keys Enter
  wait_for screen "$menu_line" && editing && typed "1 4" && wait_for screen "1 4" && keys C-z
  wait_for screen "Stopped" && typed fg && keys Enter
  # The shell names the job it continues, then the program takes the terminal again.
  wait_for screen "$program" 3 && editing && typed 5 && keys Enter
  wait_for screen "$diameter"
fi

# --- Full-width characters, typed in the terminal's own character set: kept as typed (not a
# digit: the notice), and deleted whole by Backspace (the choice 1 then stands alone).
for case in 'ja_JP.UTF-8 UTF-8 ef bc 91' 'ja_JP.EUC-JP EUC-JP a3 b1'; do
  read -r locale charset full_width_one <<<"$case"
  start "$locale" "$program"
  decoded() { received "$charset"; }
  wait_for decoded "$menu_line" && editing || continue
  keys -H $full_width_one && keys Enter
  wait_for decoded "$notice" && editing || continue
  keys -H $full_width_one && keys BSpace && typed 1 && keys Enter
  wait_for decoded "口径を入力してください" && editing || continue
  typed 45 && keys Enter
  wait_for decoded "$diameter" && echo "ok: $locale"
done

# --- Output to a pipe: the terminal is read as it is, so the Up arrow is only its escape
# sequence, which the terminal echoes. The pipe gets the locale's character set.
start C.UTF-8 bash -c "$(printf '%q' "$program") | cat"
as_written() { received UTF-8; }
if wait_for as_written "$menu_line"; then
  keys Up Enter
  wait_for screen "^[[A"
fi

exit $((failures > 0))
