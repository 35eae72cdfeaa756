#!/usr/bin/env bash
# Runs COMMAND with a Wine prefix of its own, PREFIXES/NAME, a fresh copy of the one that
# make_prefix.sh made, and ends that prefix's wineserver after it: so no Windows test shares a
# prefix, a wineserver or a registry with another, whatever runs beside it. The prefix is kept
# where the command fails, for a look inside.
#   with_own_prefix.sh PREFIXES NAME COMMAND...
set -uo pipefail
prefixes=$1 name=$2
shift 2
wine="$(dirname "$0")/wine.sh"
template=$prefixes/template
if [[ ! -d $template ]]; then
  # Without Wine, skipped as the prefix's making was, and saying why (this script is a file that
  # exists, so only a missing Wine can fail the check).
  bash "$wine" --check "$0" || exit $?
  echo "no Wine prefix at $template: run the test windows.wine_prefix first"
  exit 1
fi
export WINEPREFIX=$prefixes/$name
rm -rf "$WINEPREFIX"
cp -a "$template" "$WINEPREFIX"
# One wineserver for the whole command, not one started again for each of its many runs of Wine.
bash "$wine" --server -p
status=0
"$@" || status=$?
bash "$wine" --server -k 2>/dev/null
bash "$wine" --server -w 2>/dev/null
if [[ $status -eq 0 || $status -eq 77 ]]; then
  rm -rf "$WINEPREFIX"
else
  echo "FAILED with status $status: $*"
  echo "(the Wine prefix of this test is kept at $WINEPREFIX)"
fi
exit $status
