#!/usr/bin/env bash
# What the Windows installer holds, read with msiinfo: the version, the UpgradeCode that every
# release keeps, the files, the PATH entry and the actions that write it, and texts that came
# through in Japanese (wixl writes them empty unless build_msi.sh sets them again).
#   msi_tables.sh MSI VERSION
# Says what is missing and exits 77 (skipped) where wixl or msitools is missing.
set -uo pipefail
msi=$1 version=$2
# shellcheck source=require_msitools.sh
source "$(dirname "$0")/require_msitools.sh"
# Every released package has it, so that each replaces the one before: never to change.
upgrade_code='{D180246A-2D1A-4BE2-BCFF-7AD4F389C422}'
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for table in Property File Environment InstallExecuteSequence Upgrade LaunchCondition Shortcut; do
  msiinfo export "$msi" "$table" | tr -d '\r' >"$work/$table" ||
    fail "msiinfo export $msi $table failed"
done
msiinfo suminfo "$msi" >"$work/summary" || fail "msiinfo suminfo $msi failed"

# Table | a whole row (tab-separated) it must hold.
rows=(
  "Property|ProductVersion	$version"
  "Property|UpgradeCode	$upgrade_code"
  "Property|ProductName	caliber"
  "Property|ALLUSERS	1"
  "Property|ARPPRODUCTICON	caliber.ico"
  "Environment|PATH	=-*PATH	[INSTALLDIR];[~]	Program"
  "InstallExecuteSequence|WriteEnvironmentStrings		5200"
  "InstallExecuteSequence|RemoveEnvironmentStrings		3300"
  "Upgrade|$upgrade_code		$version		513		WIX_UPGRADE_DETECTED"
  "Upgrade|$upgrade_code	$version			2		WIX_DOWNGRADE_DETECTED"
)
for row in "${rows[@]}"; do
  table=${row%%|*}
  grep -qxF "${row#*|}" "$work/$table" || fail "the $table table has no row '${row#*|}'"
done

files=$(awk -F '\t' 'NR > 3 { print $3 }' "$work/File" | LC_ALL=C sort | tr '\n' ' ')
[[ $files == 'CHANGELOG.md LICENSE README.md caliber.exe guide-ja.txt ' ]] ||
  fail "the files are '$files', expected CHANGELOG.md LICENSE README.md caliber.exe guide-ja.txt"

# The texts shown, each beginning in Japanese.
for text in 'LaunchCondition|より新しい版の caliber が' 'Shortcut|銃弾の口径と直径の相互変換プログラム /' \
    'Property|ARPCOMMENTS	銃弾の口径と直径の相互変換プログラム /'; do
  grep -qF "${text#*|}" "$work/${text%%|*}" || fail "the ${text%%|*} table has no text '${text#*|}'"
done
for field in "Template: x64;1041" "Subject: caliber $version"; do
  grep -qxF "$field" "$work/summary" || fail "the summary has no line '$field'"
done

[[ $failures -eq 0 ]] && echo "the installer's tables hold what they should"
exit $((failures > 0))
