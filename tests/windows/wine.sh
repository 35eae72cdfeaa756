#!/usr/bin/env bash
# Runs a Windows program under Wine with the prefix that WINEPREFIX names.
#   wine.sh PROGRAM [ARGS...]      (WINEPREFIX must be set)
#   wine.sh --check PROGRAM        only tells whether it could run it
#   wine.sh --server ARGS...       runs the prefix's wineserver (-w waits for it to end, -k ends it)
# Exits 77 (reported as skipped) where Wine or the program is missing.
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
  echo "Wine is not installed (Debian: wine): skipped" >&2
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
  echo "$1 was not built: skipped" >&2
  exit 77
fi
[[ $mode == check ]] && exit 0
exec "$wine" "$@"
