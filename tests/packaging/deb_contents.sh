#!/usr/bin/env bash
# What the .deb holds besides the program: the Japanese guide, and a changelog whose newest entry
# is the version.
#   deb_contents.sh BUILD_DIR VERSION SOURCE_DIR
set -uo pipefail
build_dir=$1 version=$2
# shellcheck source=deb_file.sh
source "$(dirname "$0")/deb_file.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
dpkg-deb --info "$deb"
# Listed into a file first: grep -q stops at the first match, and dpkg-deb, cut off, would fail.
dpkg-deb --contents "$deb" >"$work/contents"
cat "$work/contents"
grep -q ' ./usr/share/doc/caliber/guide-ja.md.gz$' "$work/contents" ||
  { echo "FAIL: the .deb has no guide-ja.md.gz"; failures=$((failures + 1)); }
dpkg-deb -x "$deb" "$work/root"
newest=$(zcat "$work/root/usr/share/doc/caliber/changelog.gz" | dpkg-parsechangelog -l - --show-field Version)
[[ $newest == "$version" ]] ||
  { echo "FAIL: the changelog's newest entry is '$newest', not $version"; failures=$((failures + 1)); }
exit $((failures > 0))
