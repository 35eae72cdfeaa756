#!/usr/bin/env bash
# The Windows installer's life under Wine, in the prefix that WINEPREFIX names (a fresh one, from
# with_own_prefix.sh): installed with msiexec /qn, used from a new console through PATH and in a
# dialogue, installed again, replaced by a higher version built here, refused as a downgrade, and
# removed, leaving drive_c (but windows\) and the system PATH as they were before.
#   msi_lifecycle.sh MSI VERSION FILES TRANSCRIPT_INPUT TRANSCRIPT_EXPECTED
# FILES is the folder the MSI was built from (build_msi.sh), for the installed files and the
# higher version. Says what is missing and exits 77 (skipped) where Wine, wixl or msitools is missing.
#
# Where Wine differs from Windows (Windows is not tested here):
# - with ALLUSERS=1 Wine creates the shortcut in the user's Start menu folder, where Windows
#   uses the all-users one (ProgramData): either is taken, but only one;
# - Wine's msiexec ends with the status modulo 256: 67 for 1603, a failed install;
# - Wine registers the icon of Installed apps as the product's ProductIcon only, where Windows
#   also writes DisplayIcon in the Uninstall key.
set -uo pipefail
msi=$1 version=$2 files=$3 transcript_input=$4 transcript_expected=$5
here=$(cd "$(dirname "$0")" && pwd)  # absolute: msiexec runs elsewhere
wine="$here/wine.sh"
bash "$wine" --check "$msi" || exit $?
# shellcheck source=require_msitools.sh
source "$here/require_msitools.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
give_up() { fail "$@"; echo "(the steps after this one need it: stopped)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
drive_c=$WINEPREFIX/drive_c
system32=$drive_c/windows/system32
installed=$drive_c/Program\ Files/caliber
environment='HKLM\System\CurrentControlSet\Control\Session Manager\Environment'
uninstall='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# msiexec /i|/x PACKAGE: run quietly (/qn) in the package's folder, which it is given by name
# alone; msiexec_said tells what it wrote and the end of its log (/lv: Wine makes no log of /l*).
msiexec() {
  (cd "$(dirname "$2")" &&
    bash "$wine" "$system32/msiexec.exe" "$1" "$(basename "$2")" /qn \
      /lv "Z:${work//\//\\}\\msiexec.log" >"$work/msiexec.out" 2>&1)
}
msiexec_said() {
  echo "(msiexec wrote '$(cat "$work/msiexec.out")'; its log ends:"
  tail -n 12 "$work/msiexec.log" 2>/dev/null | tr -d '\0\r'
  echo ")"
}
# registry_value KEY NAME: the value's data, as reg shows it.
registry_value() {
  bash "$wine" "$system32/reg.exe" query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -nE "s/^ +$2 +REG_[A-Z_]+ +//p"
}
# Every path under drive_c but windows\, which Wine itself keeps writing.
drive_c_paths() {
  (cd "$drive_c" && find . -path ./windows -prune -o -print | LC_ALL=C sort)
}
installed_products() {
  bash "$wine" "$system32/reg.exe" query "$uninstall" /s 2>/dev/null | tr -d '\r' |
    grep -cE '^ +DisplayName +REG_SZ +caliber$'
}
product_code() {  # MSI
  msiinfo export "$1" Property | tr -d '\r' | sed -n 's/^ProductCode\t//p'
}

drive_c_paths >"$work/paths.before"
path_before=$(registry_value "$environment" PATH)
[[ -n $path_before ]] || give_up "no system PATH in the registry before the install"

# --- install ---
msiexec /i "$msi" || give_up "msiexec /i $msi: status $?" "$(msiexec_said)"
code=$(product_code "$msi")
for file in caliber.exe LICENSE guide-ja.txt CHANGELOG.md README.md; do
  cmp -s "$files/$file" "$installed/$file" || fail "the installed $file is not $files/$file"
done
listed=$(cd "$installed" && find . | LC_ALL=C sort | tr '\n' ' ')
[[ $listed == '. ./CHANGELOG.md ./LICENSE ./README.md ./caliber.exe ./guide-ja.txt ' ]] ||
  fail "Program Files\\caliber holds '$listed'"
# The shortcut: in the all-users Start menu on Windows, in the user's under Wine.
shortcuts=$(cd "$drive_c" && find ProgramData/Microsoft/Windows/Start\ Menu/Programs \
  users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu/Programs -name caliber.lnk 2>/dev/null)
if [[ $(grep -c . <<<"$shortcuts") -ne 1 ]]; then
  fail "not one Start menu shortcut caliber.lnk but: '$shortcuts'"
else
  # It starts the installed program, shows the icon that the installer registered, and its
  # description came through code page 932 whole (the .lnk holds it in UTF-16).
  lnk=$drive_c/$shortcuts
  strings -a "$lnk" | grep -qxF 'C:\Program Files\caliber\caliber.exe' ||
    fail "the shortcut does not start C:\\Program Files\\caliber\\caliber.exe"
  strings -a -el "$lnk" | grep -qF "\\Installer\\$code\\caliber.ico" ||
    fail "the shortcut has not the icon of the product $code"
  description='銃弾の口径と直径の相互変換プログラム / Bullet caliber and diameter converter'
  hex() { od -An -tx1 -v | tr -d ' \n'; }
  hex <"$lnk" | grep -qF "$(printf '%s' "$description" | iconv -f UTF-8 -t UTF-16LE | hex)" ||
    fail "the shortcut's description is not '$description'"
fi

# --- Installed apps ---
for expected in "DisplayName|caliber" "DisplayVersion|$version" "Publisher|the caliber authors" \
    'HelpLink|C:\Program Files\caliber\guide-ja.txt' "NoModify|0x1"; do
  name=${expected%%|*}
  actual=$(registry_value "$uninstall\\$code" "$name")
  [[ $actual == "${expected#*|}" ]] || fail "Installed apps: $name is '$actual', expected '${expected#*|}'"
done
# The icon the product registered is caliber.exe's own.
packed=$(bash "$wine" "$system32/reg.exe" query 'HKLM\Software\Classes\Installer\Products' /s |
  tr -d '\r' | sed -nE 's/^ +ProductIcon +REG_SZ +C:\\(.*)$/\1/p' | tr '\\' /)
cmp -s "$here/../../packaging/windows/caliber.ico" "$drive_c/$packed" ||
  fail "the product's icon '$packed' is not packaging/windows/caliber.ico"

# --- PATH: in front of the value there, and found by a console started after the install ---
expected_path="C:\\Program Files\\caliber\\;$path_before"
[[ $(registry_value "$environment" PATH) == "$expected_path" ]] ||
  fail "the system PATH is '$(registry_value "$environment" PATH)', expected '$expected_path'"
bash "$wine" "$system32/cmd.exe" /c "caliber -m 45" >"$work/cmd.out" 2>"$work/cmd.err"
status=$?
[[ $status -eq 0 && $(od -An -c "$work/cmd.out" | tr -s ' ') == ' 1 1 . 4 \r \n' ]] ||
  fail "cmd /c \"caliber -m 45\": status $status, output '$(cat -A "$work/cmd.out")'" \
    "(expected '11.4^M\$'), errors '$(cat "$work/cmd.err")'"
bash "$here/../program/run_transcript.sh" "$installed/caliber.exe" "$transcript_input" \
  "$transcript_expected" crlf -- bash "$wine" ||
  fail "the dialogue of the installed copy on $transcript_input"

# --- over it: the same package again, the same version built at another time (another
# commit), and a higher version; each leaves one product, installed, and one PATH entry ---
IFS=. read -r major minor patch <<<"$version"
higher=$major.$minor.$((patch + 1))
rebuilt_msi=$work/rebuilt/caliber-$version-x64.msi
higher_msi=$work/caliber-$higher-x64.msi
mkdir "$work/rebuilt"
for build in "$version 1800000000 $rebuilt_msi" "$higher 1800000000 $higher_msi"; do
  read -r build_version build_epoch build_msi <<<"$build"
  bash "$here/../../packaging/windows/build_msi.sh" "$build_version" "$build_epoch" "$files" "$build_msi" ||
    give_up "build_msi.sh could not build version $build_version"
done
for package in "$msi" "$rebuilt_msi" "$higher_msi"; do
  msiexec /i "$package" || fail "msiexec /i $package over the installed one: status $?" "$(msiexec_said)"
  products=$(installed_products)
  [[ $products -eq 1 ]] || fail "after $package, $products products named caliber in Installed apps, expected 1"
  [[ -n $(registry_value "$uninstall\\$(product_code "$package")" DisplayVersion) ]] ||
    fail "after msiexec /i $package it is not the product installed"
  [[ $(registry_value "$environment" PATH) == "$expected_path" ]] ||
    fail "after $package the system PATH is '$(registry_value "$environment" PATH)', expected '$expected_path'"
done

# --- a downgrade: refused (1603, which Wine's msiexec ends with as 67). Its message, which
# msi_tables.sh finds in the package, Wine neither shows under /qn nor logs. ---
msiexec /i "$msi"
status=$?
[[ $status -eq 67 ]] ||
  fail "msiexec /i of version $version over $higher: status $status, expected 67 (1603)" "$(msiexec_said)"
[[ $(registry_value "$uninstall\\$(product_code "$higher_msi")" DisplayVersion) == "$higher" ]] ||
  fail "the refused downgrade did not leave version $higher installed"

# --- removal: everything the install added goes, and nothing else ---
msiexec /x "$higher_msi" || fail "msiexec /x $higher_msi: status $?" "$(msiexec_said)"
drive_c_paths >"$work/paths.after"
diff "$work/paths.before" "$work/paths.after" >"$work/paths.diff" ||
  fail "drive_c (but windows\\) after the removal is not as before the install:" \
    "$(head -n 20 "$work/paths.diff")"
[[ $(registry_value "$environment" PATH) == "$path_before" ]] ||
  fail "after the removal the system PATH is '$(registry_value "$environment" PATH)', expected '$path_before'"
[[ $(installed_products) -eq 0 ]] || fail "Installed apps still lists caliber after the removal"

[[ $failures -eq 0 ]] && echo "installed, upgraded, downgrade refused and removed as it should"
exit $((failures > 0))
