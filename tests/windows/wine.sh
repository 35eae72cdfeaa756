#!/usr/bin/env bash
# Runs a Windows program under Wine with a prefix of the build's own.
#   wine.sh PROGRAM [ARGS...]      (WINEPREFIX must be set)
#   wine.sh --check PROGRAM        only tells whether it could run it
# Exits 77 (reported as skipped) where Wine or the program is missing.
set -uo pipefail
check_only=false
if [[ ${1:-} == --check ]]; then check_only=true; shift; fi
wine=$(command -v wine64 || true)
[[ -z $wine && -x /usr/lib/wine/wine64 ]] && wine=/usr/lib/wine/wine64
[[ -z $wine ]] && wine=$(command -v wine || true)
if [[ -z $wine ]]; then
  echo "Wine is not installed (Debian: wine): skipped" >&2
  exit 77
fi
if [[ ! -e $1 ]]; then
  echo "$1 was not built: skipped" >&2
  exit 77
fi
$check_only && exit 0
export WINEDEBUG=-all
exec "$wine" "$@"
