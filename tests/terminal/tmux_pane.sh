# Real terminals for the tests: tmux panes, each on a tmux server of its own, with what they
# receive kept raw. Sourced by the terminal tests; defines `fail` and counts `failures`.
work=$(mktemp -d)
sessions=0
socket=
trap '[[ -n $socket ]] && tmux -L "$socket" kill-server 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The pane's command: waits until the test listens, runs the program, then tells how it ended
# and whether the terminal is back in its usual (canonical, echoing) mode. The trap lets this
# shell go on after a Ctrl+C; the program itself gets the default action.
cat >"$work/run" <<EOF
trap : INT
tmux -L "\$1" wait-for go
shift
"\$@"
echo "exit status \$?"
echo "terminal: \$(stty -a | tr ' ;' '\n\n' | grep -xE -- '-?(icanon|echo)' | tr '\n' ' ')"
exec sleep 600
EOF

# Starts `bash run ARGS...` in a fresh 100x60 pane in LOCALE, on a tmux server of its own.
# Everything the pane receives is also kept, raw, in $work/raw.
start() {
  local locale=$1
  shift
  [[ -n $socket ]] && tmux -L "$socket" kill-server 2>/dev/null
  sessions=$((sessions + 1))
  socket="caliber-pane-$$-$sessions"
  : >"$work/raw"
  tmux -u -L "$socket" -f /dev/null new-session -d -x 100 -y 60 \
    "$(printf '%q ' env LANG="$locale" LC_ALL="$locale" bash "$work/run" "$socket" "$@")"
  tmux -L "$socket" pipe-pane -o "cat >>$work/raw"
  tmux -L "$socket" wait-for -S go
}
# Waits until the terminal is in an editor's mode (not canonical), so that what is typed next
# reaches libedit, as it does when the user types after the prompt has shown.
editing() {
  local tty deadline=$((SECONDS + 30))
  tty=$(tmux -L "$socket" display-message -p '#{pane_tty}')
  while ((SECONDS < deadline)); do
    stty -F "$tty" -a | grep -q -- '-icanon' && return 0
    sleep 0.1
  done
  fail "the terminal never left canonical mode"
  return 1
}
keys() { tmux -L "$socket" send-keys "$@"; }
typed() { tmux -L "$socket" send-keys -l -- "$1"; }
screen() { tmux -u -L "$socket" capture-pane -p -J -S - -E - | sed -e :a -e '/^\n*$/{$d;N;ba' -e '}'; }
# What the pane received, decoded from CHARSET.
received() { iconv -f "$1" -t UTF-8 -c "$work/raw"; }

# Waits until `source` (a command) shows `text` COUNT times; false, with the source shown, if it
# does not within 30 seconds.
wait_for() {
  local source=$1 text=$2 count=${3:-1}
  local deadline=$((SECONDS + 30))
  while ((SECONDS < deadline)); do
    (($($source | grep -cF -- "$text") >= count)) && return 0
    sleep 0.2
  done
  fail "timed out waiting for: $text (x$count)"
  echo "----- $source -----"
  $source
  return 1
}

