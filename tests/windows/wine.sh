#!/usr/bin/env bash
# Runs a Windows program under Wine with the prefix that WINEPREFIX names.
#   wine.sh PROGRAM [ARGS...]      (WINEPREFIX must be set)
#   wine.sh --check PROGRAM        only tells whether it could run it
#   wine.sh --server ARGS...       runs the prefix's wineserver (-w waits for it to end, -k ends it)
# Says what is missing and exits 77 (skipped) where Wine or the program is missing.
set -uo pipefail
mode=run
case ${1:-} in
  --check) mode=check; shift ;;
  --server) mode=server; shift ;;
esac
wine=$(command -v wine64 || true)
[[ -z $wine && -x /usr/lib/wine/wine64 ]] && wine=/usr/lib/wine/wine64
[[ -z $wine ]] && wine=$(command -v wine || true)
if [[ -z $wine ]]; then
  echo "skipped: Wine is not installed (Debian: wine)" >&2
  exit 77
fi
export WINEDEBUG=-all
if [[ $mode == server ]]; then
  server=$(command -v wineserver || true)
  for candidate in /usr/lib/wine/wineserver64 /usr/lib/wine/wineserver; do
    [[ -z $server && -x $candidate ]] && server=$candidate
  done
  [[ -n $server ]] || { echo "no wineserver beside $wine" >&2; exit 1; }
  exec "$server" "$@"
fi
if [[ ! -e $1 ]]; then
  echo "skipped: $1 was not built" >&2
  exit 77
fi
[[ $mode == check ]] && exit 0

# Wine's own home beside the prefixes, never the user's: Wine links a new prefix's user folders
# into the home, and its menu builder (kept from starting besides) writes a desktop entry, a menu
# and icons there for every Start menu shortcut an installer makes.
prefixes=$(dirname "${WINEPREFIX:?WINEPREFIX must be set}")
mkdir -p "$prefixes/home"
export HOME=$prefixes/home XDG_DATA_HOME=$prefixes/home/.local/share \
  XDG_CONFIG_HOME=$prefixes/home/.config XDG_CACHE_HOME=$prefixes/home/.cache
export WINEDLLOVERRIDES="winemenubuilder.exe=d${WINEDLLOVERRIDES:+;$WINEDLLOVERRIDES}"

# Under heavy load a start of Wine now and then fails before the program runs: status 1, and
# nothing at all on standard output or standard error (seen about twice in 2,000 starts, with
# a shared prefix and with a prefix of its own alike). The program itself never ends with status
# 1 without a line on standard error. So where both streams are empty files and the input is a
# file that can be read again from its start, that one case is tried once more, and the retry is
# logged in PREFIXES/retries.log, which the test windows.wine_retries holds to "rarely"; anything
# else stands as it is. msiexec and cmd.exe are never run twice: a second run of theirs is no
# harmless repeat.
reopenable() {  # fd: a regular file or /dev/null
  local target
  target=$(readlink "/proc/$$/fd/$1" 2>/dev/null) || return 1
  [[ -f $target || $target == /dev/null ]]
}
empty_file() {  # fd
  local target
  target=$(readlink "/proc/$$/fd/$1" 2>/dev/null) || return 1
  [[ -f $target && ! -s $target ]]
}
program=$(basename "${1//\\//}")
case ${program,,} in
  msiexec.exe | cmd.exe) exec "$wine" "$@" ;;
esac
if ! empty_file 1 || ! empty_file 2 || ! reopenable 0; then
  exec "$wine" "$@"
fi
input=$(readlink "/proc/$$/fd/0")
status=0
"$wine" "$@" || status=$?
if [[ $status -eq 1 ]] && empty_file 1 && empty_file 2; then
  echo "$(date -u '+%F %T') $WINEPREFIX: $*" >>"$prefixes/retries.log"
  status=0
  "$wine" "$@" <"$input" || status=$?
fi
exit $status
