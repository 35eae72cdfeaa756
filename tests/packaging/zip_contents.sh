#!/usr/bin/env bash
# The Windows zip as a user unpacks it: one folder holding caliber.exe, stripped, and the
# documents with CR LF line ends, the same texts as the sources but for the README's links to
# files the zip does not hold; the Japanese guide as Notepad opens it, UTF-8 with a byte-order
# mark.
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
for text in CHANGELOG.md LICENSE; do
  cmp -s <(tr -d '\r' <"$folder/$text") "$source_dir/$text" || fail "$text is not the source's, but for CR"
done
# Every link of the Markdown documents leads to a file of the folder, as the user unpacks it; the
# README differs from the source's only where a link does: a line of the source that is not in
# it has a link, or is the second line of a list item dropped with its link.
for text in CHANGELOG.md README.md guide-ja.txt; do
  while read -r target; do
    [[ $target == *:* || -f $folder/${target%%#*} ]] || fail "$text in the zip links $target, which the zip lacks"
  done < <(grep -oE '\]\([^)]+\)' "$folder/$text" | sed -E 's/^\]\((.*)\)$/\1/')
done
# diff's '>' lines are the source's alone, '<' the zip's alone (a link rewritten).
changed=$(diff <(tr -d '\r' <"$folder/README.md") "$source_dir/README.md" | grep '^[<>]')
source_only=$(grep -c '^>' <<<"$changed")
with_link=$(grep -c '^>.*\](' <<<"$changed")
continued=$(grep -c '^>   ' <<<"$changed")
if ((with_link + continued != source_only || $(grep -c '^<' <<<"$changed") > with_link)); then
  fail "README.md differs from the source's where no link is:"
  sed 's/^/  /' <<<"$changed"
fi
x86_64-w64-mingw32-nm "$folder/caliber.exe" 2>&1 | grep -q 'no symbols' || fail "caliber.exe is not stripped"
[[ $failures -eq 0 ]] && echo "the zip holds what it should"
exit $((failures > 0))
