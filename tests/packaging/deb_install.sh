#!/usr/bin/env bash
# The .deb installed on this machine with dpkg -i: /usr/bin/caliber converts from a pipe in
# Shift_JIS and under C.UTF-8, man shows both manual pages; then it is purged again.
#   deb_install.sh BUILD_DIR VERSION SOURCE_DIR
# Says what is missing and exits 77 (skipped) unless run as root on a machine without caliber installed.
set -uo pipefail
build_dir=$1 version=$2
if [[ $(id -u) -ne 0 ]]; then
  echo "skipped: installing with dpkg -i needs root"
  exit 77
fi
if dpkg -s caliber >/dev/null 2>&1; then
  echo "skipped: a caliber package is installed already, which this test would remove"
  exit 77
fi
# shellcheck source=deb_file.sh
source "$(dirname "$0")/deb_file.sh"
dpkg -i "$deb" || { echo "FAIL: dpkg -i $deb"; exit 1; }
log=$(mktemp)
trap 'dpkg --purge caliber >/dev/null; rm -f "$log"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[[ $(command -v caliber) == /usr/bin/caliber ]] || fail "caliber is '$(command -v caliber)', not /usr/bin/caliber"
printf '1 45\n' | caliber --encoding=CP932 | iconv -f CP932 -t UTF-8 | grep -F '直径 11.4mm (ミリ)です' ||
  fail "caliber --encoding=CP932 from a pipe"
printf '1 45\n' | LC_ALL=C.UTF-8 caliber | grep -F '直径 11.4mm (ミリ)です' || fail "caliber under C.UTF-8"
# man's options | a heading the page must show.
for page in "|EXIT STATUS" "-L ja|終了ステータス"; do
  read -ra options <<<"${page%%|*}"
  LC_ALL=C.UTF-8 MANWIDTH=80 man "${options[@]}" caliber >"$log" 2>&1
  head -n 12 "$log"
  grep -q "^${page#*|}" "$log" || fail "man ${page%%|*} caliber shows no ${page#*|}"
done
exit $((failures > 0))
