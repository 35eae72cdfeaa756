#!/usr/bin/env bash
# Peak memory of a million dialogue conversions from a file, in the three locales the program
# is used in most (C.UTF-8, ja_JP.SJIS, ja_JP.EUC-JP), against the yardstick
# bench/small_stdio_program.c running the same entries in the same locale, and, where given, an
# earlier build beside it. Medians of five runs of /usr/bin/time (Debian package `time`); exits
# with status 1 where caliber's peak is above the yardstick's in any of them.
#   peak_memory.sh BUILD_DIR [EARLIER_BUILD_DIR]
# BUILD_DIR must hold caliber and bench/small_stdio_program (the `benchmarks` preset, with
# libedit-dev installed). The locales are made by .ci/run (localedef), as docs/testing.md says.
set -euo pipefail
build=$1
earlier=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
# shellcheck source=timing.sh
source "$(dirname "$0")/timing.sh"

yardstick=$build/bench/small_stdio_program
[[ -x $yardstick ]] || { echo "$yardstick is missing: libedit-dev is needed to build it"; exit 1; }
calibers_and_diameters 1000000 20261213 "1 " "2 " >"$work/ordinary.in"

printf '%-14s %12s %12s %8s' locale "caliber KiB" "yardstick" ratio
[[ -n $earlier ]] && printf ' %14s %8s' "earlier build" ratio
echo
for locale in C.UTF-8 ja_JP.SJIS ja_JP.EUC-JP; do
  if [[ $(LC_ALL=$locale locale charmap 2>/dev/null) == ANSI_X3.4-1968 ]]; then
    echo "$locale: not installed, left out"
    continue
  fi
  now=$(LC_ALL=$locale peak_of "$work/ordinary.in" "$build/caliber")
  yard=$(LC_ALL=$locale peak_of "$work/ordinary.in" "$yardstick")
  printf '%-14s %12d %12d %8s' "$locale" "$now" "$yard" "$(ratio "$now" "$yard")"
  if [[ -n $earlier ]]; then
    before=$(LC_ALL=$locale peak_of "$work/ordinary.in" "$earlier/caliber")
    printf ' %14d %8s' "$before" "$(ratio "$now" "$before")"
  fi
  echo
  check "peak memory in $locale, against the small stdio program" "$(ratio "$now" "$yard")" 1.0
done
exit $((failures > 0))
