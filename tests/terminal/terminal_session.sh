#!/usr/bin/env bash
# Runs the program in a real terminal (a tmux pane with a UTF-8 locale), types a session with
# send-keys and checks on the captured screen that every text shows as readable Japanese and
# that full-width digits are not taken for digits.
#   terminal_session.sh [--locale NAME] [--code-page N] PROGRAM [RUNNER...]
# --locale: the UTF-8 locale of the pane (C.UTF-8 by default); Wine takes its console code
# page from it. --code-page (under Wine): first shows the console's code page with chcp and
# checks that it is N.
# A runner must accept `--check PROGRAM`, exiting 77 where it cannot run the program. Exits 77
# (reported as skipped) where tmux, the locale, the runner or the program is missing.
set -uo pipefail
locale=C.UTF-8
code_page=
while [[ ${1:-} == --* ]]; do
  case $1 in
    --locale) locale=$2 ;;
    --code-page) code_page=$2 ;;
  esac
  shift 2
done
program=$1
shift
runner=("$@")

command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 77; }
[[ -e $program ]] || { echo "skipped: $program was not built"; exit 77; }
if [[ $(LC_ALL=$locale locale charmap 2>/dev/null) != UTF-8 ]]; then
  echo "skipped: locale $locale is not installed"
  exit 77
fi
if [[ ${#runner[@]} -gt 0 ]]; then
  "${runner[@]}" --check "$program" || exit $?
fi

export LANG=$locale LC_ALL=$locale
socket="caliber-test-$$"
screen_file=$(mktemp)
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -f "$screen_file"' EXIT

command_line=$(printf '%q ' "${runner[@]}" "$program")
if [[ -n $code_page ]]; then
  command_line="$(printf '%q ' "${runner[@]}" "$WINEPREFIX/drive_c/windows/system32/chcp.com"); $command_line"
fi
tmux -u -L "$socket" -f /dev/null new-session -d -x 100 -y 60 "$command_line; sleep 600"

screen() { tmux -u -L "$socket" capture-pane -p -J -S - -E - >"$screen_file"; cat "$screen_file"; }

# Waits until the screen holds `text` the given number of times.
wait_for() {
  local text=$1 count=${2:-1} limit=${3:-30}
  local deadline=$((SECONDS + limit))
  while ((SECONDS < deadline)); do
    if (($(screen | grep -cF -- "$text") >= count)); then return 0; fi
    sleep 0.2
  done
  echo "timed out waiting for: $text (x$count)"
  echo "----- screen -----"
  screen
  exit 1
}

type_line() { tmux -u -L "$socket" send-keys -l -- "$1"; tmux -u -L "$socket" send-keys Enter; }

menu_line="直径から口径に変換する場合は 2 を入力してください"
wait_for "　　　銃弾の口径と直径の相互変換プログラムです。" 1 120
if [[ -n $code_page ]] && ! grep -qE ": $code_page\$" "$screen_file"; then
  echo "the console's code page is not $code_page"
  cat "$screen_file"
  exit 1
fi
wait_for "$menu_line" 1
type_line "１"
wait_for "無効な番号です。1 か 2 を入力してください"
wait_for "$menu_line" 2
type_line 1
wait_for "口径を入力してください"
type_line "４５"
wait_for "口径を入力してください" 2
type_line 45
wait_for "直径 11.4mm (ミリ)です"
wait_for "$menu_line" 3
type_line 2
wait_for "直径(mm)を入力してください"
type_line "abc"
wait_for "直径(mm)を入力してください" 2
type_line 30
wait_for "118 口径です"
wait_for "$menu_line" 4

for text in "　　　終了は Alt + F4 か右上のバッテンです。" \
            "口径から直径に変換する場合は 1 を入力してください"; do
  grep -qF -- "$text" "$screen_file" || { echo "missing: $text"; cat "$screen_file"; exit 1; }
done
echo "----- screen -----"
sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$screen_file"
