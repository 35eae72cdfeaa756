#!/usr/bin/env bash
# The Windows installer holds the zip's files, the same bytes.
#   msi_files.sh MSI ZIP
# Says what is missing and exits 77 (skipped) where msitools or unzip is missing.
set -uo pipefail
msi=$1 zip=$2
# shellcheck source=../windows/require_msitools.sh
source "$(dirname "$0")/../windows/require_msitools.sh"
# shellcheck source=unzipped.sh
source "$(dirname "$0")/unzipped.sh"
msiinfo suminfo "$msi" || exit 1
mkdir "$work/msi"
msiextract -C "$work/msi" "$msi" >/dev/null || { echo "FAIL: msiextract $msi"; exit 1; }
failures=0
for file in caliber.exe LICENSE guide-ja.txt CHANGELOG.md README.md; do
  cmp "$folder/$file" "$work/msi/caliber/$file" || failures=$((failures + 1))
done
exit $((failures > 0))
