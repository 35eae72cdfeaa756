#!/usr/bin/env bash
# The Windows zip as a user unpacks it: one folder holding caliber.exe, stripped, and the
# documents with CR LF line ends, the same texts as the sources; the Japanese guide as Notepad
# opens it, UTF-8 with a byte-order mark.
#   zip_contents.sh ZIP SOURCE_DIR
# Says what is missing and exits 77 (skipped) where unzip is missing.
set -uo pipefail
zip=$1 source_dir=$2
# shellcheck source=unzipped.sh
source "$(dirname "$0")/unzipped.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
unzip -l "$zip"
files=$(cd "$folder" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
[[ $files == './CHANGELOG.md ./LICENSE ./README.md ./caliber.exe ./guide-ja.txt ' ]] ||
  fail "the zip's folder holds '$files'"
for text in CHANGELOG.md LICENSE README.md guide-ja.txt; do
  # Every line ends in CR LF: no LF without its CR.
  [[ $(tr -cd '\n' <"$folder/$text" | wc -c) == $(grep -c $'\r$' "$folder/$text") ]] ||
    fail "$text in the zip has lines without CR LF"
done
for text in CHANGELOG.md LICENSE README.md; do
  cmp -s <(tr -d '\r' <"$folder/$text") "$source_dir/$text" || fail "$text is not the source's, but for CR"
done
[[ $(head -c 3 "$folder/guide-ja.txt" | od -An -tx1) == ' ef bb bf' ]] || fail "guide-ja.txt has no byte-order mark"
cmp -s <(tail -c +4 "$folder/guide-ja.txt" | tr -d '\r') "$source_dir/docs/ja/guide.md" ||
  fail "guide-ja.txt is not docs/ja/guide.md, but for the byte-order mark and CR"
x86_64-w64-mingw32-nm "$folder/caliber.exe" 2>&1 | grep -q 'no symbols' || fail "caliber.exe is not stripped"
[[ $failures -eq 0 ]] && echo "the zip holds what it should"
exit $((failures > 0))
