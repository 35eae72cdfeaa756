#!/usr/bin/env bash
# Makes the Wine prefix that every Windows test starts from a copy of (with_own_prefix.sh):
# Wine's first start creates it, which takes a while; the wineserver is then waited for, since
# it writes the prefix's registry as it ends.
#   make_prefix.sh PREFIXES PROGRAM      (the prefix is PREFIXES/template)
# Exits 77 (reported as skipped) where Wine or the program is missing.
set -uo pipefail
prefixes=$1 program=$2
wine="$(dirname "$0")/wine.sh"
bash "$wine" --check "$program" || exit $?
# Only the template is made anew: the prefix of a test that failed is kept until that test runs
# again (with_own_prefix.sh).
rm -rf "$prefixes/template" "$prefixes/template.new"
mkdir -p "$prefixes"
export WINEPREFIX=$prefixes/template.new
bash "$wine" "$program" </dev/null >/dev/null || { echo "the first start of $program under Wine failed"; exit 1; }
bash "$wine" --server -w
mv "$WINEPREFIX" "$prefixes/template"
