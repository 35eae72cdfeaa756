#!/usr/bin/env bash
# Builds the Windows installer from caliber.wxs.in (beside this script) with wixl, then adds with
# msibuild what wixl 0.101 cannot write (see the head of caliber.wxs.in).
#   build_msi.sh VERSION SOURCE_DATE_EPOCH FILES OUTPUT
# FILES is a folder holding caliber.exe, LICENSE, guide-ja.txt, CHANGELOG.md and README.md as they
# are to be installed. The same arguments and files give the same bytes: the product and package codes are
# derived from the version and SOURCE_DATE_EPOCH, and every time stamp in the package is
# SOURCE_DATE_EPOCH. Needs wixl and msibuild (Debian: wixl, msitools).
set -euo pipefail
version=$1 epoch=$2 files=$3 output=$4
here=$(dirname "$0")

[[ $version =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "build_msi.sh: not a version: '$version'" >&2; exit 2; }
[[ $epoch =~ ^[0-9]+$ ]] || { echo "build_msi.sh: not a SOURCE_DATE_EPOCH: '$epoch'" >&2; exit 2; }
for tool in wixl msibuild msiinfo; do
  command -v "$tool" >/dev/null ||
    { echo "build_msi.sh: $tool is not installed (Debian: wixl and msitools)" >&2; exit 1; }
done

# The texts the installer shows, Japanese first, in the package's code page 932.
description='銃弾の口径と直径の相互変換プログラム / Bullet caliber and diameter converter'
downgrade_message='より新しい版の caliber がインストールされているため、この版はインストールできません。古い版に戻すには、先にインストールされている版を削除してください。
A newer version of caliber is already installed, so this one cannot be installed. To go back to an older version, remove the installed one first.'

# A version-5 UUID (RFC 4122): NAME hashed with SHA-1 in the namespace of the upgrade code.
upgrade_code=$(sed -nE 's/.*UpgradeCode="([0-9A-F-]{36})".*/\1/p' "$here/caliber.wxs.in")
[[ -n $upgrade_code ]] || { echo "build_msi.sh: no UpgradeCode in caliber.wxs.in" >&2; exit 1; }
name_uuid() {
  local namespace hash
  namespace=$(tr -d '-' <<<"$upgrade_code" | sed 's/../\\x&/g')
  hash=$({ printf '%b' "$namespace"; printf '%s' "$1"; } | sha1sum | tr a-f A-F)
  local variant=$(((16#${hash:16:1} & 3) | 8))
  printf '%s-%s-5%s-%X%s-%s\n' "${hash:0:8}" "${hash:8:4}" "${hash:13:3}" "$variant" \
    "${hash:17:3}" "${hash:20:12}"
}
# A new product code for every version and commit, so that any other build replaces the installed
# one as an upgrade (the very same package again only finds itself installed).
product_code=$(name_uuid "ProductCode $version $epoch")
package_code=$(name_uuid "PackageCode $version $epoch")

work="$output.work"
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
for file in caliber.exe LICENSE guide-ja.txt CHANGELOG.md README.md; do
  cp "$files/$file" "$work/$file"
done
cp "$here/caliber.ico" "$work/caliber.ico"
# The cabinet inside holds each file's time.
touch -d "@$epoch" "$work"/*
sed -e "s/@VERSION@/$version/g" -e "s/@PRODUCT_CODE@/$product_code/g" \
  "$here/caliber.wxs.in" >"$work/caliber.wxs"
msi=$work/caliber.msi
(cd "$work" && wixl --arch x64 --output caliber.msi caliber.wxs)

# Tables to import, written as msibuild reads them: column names, column types, table name and
# key, then the rows, tab-separated, CR LF line ends.
idt() {  # FILE LINE...
  local file=$1
  shift
  printf '%s\r\n' "$@" >"$work/$file"
}
tab=$'\t'
# Code page 932 first: from then on the strings of every table can hold Japanese.
idt _ForceCodepage.idt '' '' "932${tab}_ForceCodepage"
msibuild "$msi" -i "$work/_ForceCodepage.idt"
msibuild "$msi" -q "UPDATE LaunchCondition SET Description = '$downgrade_message' WHERE Condition = 'NOT WIX_DOWNGRADE_DETECTED'"
msibuild "$msi" -q "UPDATE Shortcut SET Description = '$description' WHERE Shortcut = 'StartMenuShortcut'"
msibuild "$msi" -q "INSERT INTO Property (Property, Value) VALUES ('ARPCOMMENTS', '$description')"

# Any other build of the same version is replaced too: wixl's row of the versions to replace
# excludes its upper bound, and its attributes are part of the key, so the row is written anew
# with 513 (512: the upper bound included; 1: the features carried over).
msibuild "$msi" -q "DELETE FROM Upgrade WHERE ActionProperty = 'WIX_UPGRADE_DETECTED'"
msibuild "$msi" -q "INSERT INTO Upgrade (UpgradeCode, VersionMax, Attributes, ActionProperty) VALUES ('{$upgrade_code}', '$version', 513, 'WIX_UPGRADE_DETECTED')"

# The folder on the system PATH (*: the machine's variable, =: set on install, -: taken off on
# removal), written by the standard actions at their usual places in the sequence. It goes in
# front ([~] stands for the value there): Wine takes an entry off together with the separator
# after it, so one appended at the end would leave its ';' behind at every removal. In front it
# shadows nothing but another caliber, since caliber.exe is the only program in the folder.
idt Environment.idt "Environment${tab}Name${tab}Value${tab}Component_" "s72${tab}l255${tab}S255${tab}s72" \
  "Environment${tab}Environment" "PATH${tab}=-*PATH${tab}[INSTALLDIR];[~]${tab}Program"
msibuild "$msi" -i "$work/Environment.idt"
msibuild "$msi" -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('RemoveEnvironmentStrings', 3300)"
msibuild "$msi" -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('WriteEnvironmentStrings', 5200)"

# The summary last (property 6 is the comments, 7 the platform and language, where wixl writes
# English; 9 the package code; 12 and 13 the times of creation and last save, read in TZ's time
# zone). Its code page is its own, 932 from the .wxs.
stamp=$(date -u -d "@$epoch" '+%Y/%m/%d %H:%M:%S')
idt _SummaryInformation.idt "PropertyId${tab}Value" "i2${tab}l255" "_SummaryInformation${tab}PropertyId" \
  "6${tab}$description" "7${tab}x64;1041" "9${tab}{$package_code}" "12${tab}$stamp" "13${tab}$stamp"
TZ=UTC msibuild "$msi" -i "$work/_SummaryInformation.idt"

# wixl and msibuild report nothing when a string is lost, so each text is read back.
read_back() {  # TABLE TEXT
  msiinfo export "$msi" "$1" | tr -d '\r' >"$work/$1.exported"
  grep -qF "${2%%$'\n'*}" "$work/$1.exported" ||
    { echo "build_msi.sh: the $1 table lost the text '${2%%$'\n'*}'" >&2; exit 1; }
}
read_back LaunchCondition "$downgrade_message"
read_back Shortcut "$description"
read_back Property "$description"
msiinfo suminfo "$msi" >"$work/summary"
for field in "Comments: $description" "Revision number (UUID): {$package_code}"; do
  grep -qxF "$field" "$work/summary" || { echo "build_msi.sh: the summary has no line '$field'" >&2; exit 1; }
done
mv "$msi" "$output"
