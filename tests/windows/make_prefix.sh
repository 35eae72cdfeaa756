#!/usr/bin/env bash
# Makes the Wine prefix that every Windows test starts from a copy of (with_own_prefix.sh):
# Wine's first start creates it, which takes a while; the wineserver is then waited for, since
# it writes the prefix's registry as it ends.
#   make_prefix.sh PREFIXES PROGRAM      (the prefix is PREFIXES/template)
# Says what is missing and exits 77 (skipped) where Wine or the program is missing.
set -uo pipefail
prefixes=$1 program=$2
wine="$(dirname "$0")/wine.sh"
bash "$wine" --check "$program" || exit $?
# Only the template is made anew: the prefix of a test that failed is kept until that test runs
# again (with_own_prefix.sh). The log of wine.sh's retries starts empty with it.
rm -rf "$prefixes/template" "$prefixes/template.new" "$prefixes/retries.log"
mkdir -p "$prefixes"
export WINEPREFIX=$prefixes/template.new
# Wine's first start can make a broken prefix and still say it "has been updated": where a
# process fails to start while it is made, wineboot skips its steps that install the DLLs. So
# the template must hold kernel32.dll, and a broken one is made again, once.
for attempt in 1 2; do
  bash "$wine" "$program" </dev/null >/dev/null || { echo "the first start of $program under Wine failed"; exit 1; }
  bash "$wine" --server -w
  [[ -f $WINEPREFIX/drive_c/windows/system32/kernel32.dll ]] && break
  echo "attempt $attempt: Wine made a prefix without kernel32.dll"
  [[ $attempt -eq 2 ]] && exit 1
  rm -rf "$WINEPREFIX"
done
mv "$WINEPREFIX" "$prefixes/template"
