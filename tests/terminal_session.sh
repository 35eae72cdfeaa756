#!/usr/bin/env bash
# Runs the program in a real terminal (a tmux pane with a UTF-8 locale), types a session with
# send-keys and checks on the captured screen that every text shows as readable Japanese.
#   terminal_session.sh PROGRAM [RUNNER...]
# A runner must accept `--check PROGRAM`, exiting 77 where it cannot run the program. Exits 77
# (reported as skipped) where tmux, the runner or the program is missing.
set -uo pipefail
program=$1
shift
runner=("$@")

command -v tmux >/dev/null || { echo "tmux is not installed: skipped"; exit 77; }
[[ -e $program ]] || { echo "$program was not built: skipped"; exit 77; }
if [[ ${#runner[@]} -gt 0 ]]; then
  "${runner[@]}" --check "$program" || exit $?
fi

export LANG=C.UTF-8 LC_ALL=C.UTF-8
socket="caliber-test-$$"
screen_file=$(mktemp)
trap 'tmux -L "$socket" kill-server 2>/dev/null; rm -f "$screen_file"' EXIT

command_line=$(printf '%q ' "${runner[@]}" "$program")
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
wait_for "$menu_line" 1
type_line 1
wait_for "口径を入力してください"
type_line 45
wait_for "直径 11.4mm (ミリ)です"
wait_for "$menu_line" 2
type_line 2
wait_for "直径(mm)を入力してください"
type_line "abc"
wait_for "直径(mm)を入力してください" 2
type_line 30
wait_for "118 口径です"
wait_for "$menu_line" 3

for text in "　　　終了は Alt + F4 か右上のバッテンです。" \
            "口径から直径に変換する場合は 1 を入力してください"; do
  grep -qF -- "$text" "$screen_file" || { echo "missing: $text"; cat "$screen_file"; exit 1; }
done
echo "----- screen -----"
sed -e :a -e '/^\n*$/{$d;N;ba' -e '}' "$screen_file"
