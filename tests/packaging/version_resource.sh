#!/usr/bin/env bash
# The Windows executable's resources, as File Explorer's Properties show them: the version
# resource with its fields, the version, and both blocks (Japanese and English) with their
# descriptions; the icon with every size of the committed one.
#   version_resource.sh EXE VERSION ICON
# Says what is missing and exits 77 (skipped) where wrestool and icotool are missing.
set -uo pipefail
exe=$1 version=$2 icon=$3
if ! command -v wrestool >/dev/null || ! command -v icotool >/dev/null; then
  echo "skipped: wrestool and icotool are not installed (Debian: icoutils)"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
strings -el "$exe" >"$work/strings"
for field in FileDescription ProductName FileVersion ProductVersion LegalCopyright; do
  grep -A1 -x "$field" "$work/strings" || fail "no $field in the version resource"
done
file_version=$(grep -A1 -x FileVersion "$work/strings" | tail -n 1)
[[ $file_version == "$version" ]] || fail "FileVersion is '$file_version', expected $version"
# Both version blocks, each with its description; the Japanese one is read back from UTF-16.
wrestool -x --raw --type=16 "$exe" | iconv -c -f UTF-16LE -t UTF-8 | tr '\0' '\n' >"$work/version"
for text in 041104B0 '銃弾の口径と直径の相互変換プログラム' 040904B0 'Bullet caliber and diameter converter'; do
  grep -aqF "$text" "$work/version" || fail "no $text in the version resource"
done
wrestool -x --type=14 "$exe" -o "$work/icon.ico"
icotool -l "$work/icon.ico"
diff <(icotool -l "$work/icon.ico") <(icotool -l "$icon") || fail "the icon's sizes are not those of $icon"
exit $((failures > 0))
