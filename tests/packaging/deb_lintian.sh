#!/usr/bin/env bash
# lintian --pedantic on the .deb: only the default maintainer's missing address may be reported,
# and nothing once a maintainer is given, with cpack -D or by DEBFULLNAME and DEBEMAIL when the
# build is configured, as dch takes them.
#   deb_lintian.sh BUILD_DIR VERSION SOURCE_DIR
# Says what is missing and exits 77 (skipped) where lintian is missing.
set -uo pipefail
build_dir=$1 version=$2 source_dir=$3
if ! command -v lintian >/dev/null; then
  echo "skipped: lintian is not installed (Debian: lintian)"
  exit 77
fi
# shellcheck source=deb_file.sh
source "$(dirname "$0")/deb_file.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Fails when lintian reports on DEB an error or a warning whose tag does not match ALLOWED (an
# extended regular expression; the default allows none).
lintian_clean_but() {
  local deb=$1 allowed=${2:-'^$'}
  local report
  report=$(lintian --pedantic --display-info --fail-on none "$deb")
  echo "$report"
  if grep -E '^[EW]: ' <<<"$report" | awk '{ print $3 }' | grep -vE "$allowed"; then
    echo "FAIL: lintian reports the errors or warnings above on $deb"
    failures=$((failures + 1))
  fi
}
# The default Maintainer field names no address, in the field and in the changelog's trailers
# that it signs.
lintian_clean_but "$deb" '^(malformed-contact|bogus-mail-host-in-debian-changelog)$'
# With a maintainer given, as the README tells packagers: nothing at all. Made beside, so that
# the build's own package stays as the workflow made it.
maintainer='caliber CI <ci@caliber.example.org>'
cpack --config "$build_dir/CPackConfig.cmake" -B "$work/given" -G DEB \
  -D CPACK_DEBIAN_PACKAGE_MAINTAINER="$maintainer" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack with a maintainer given"; exit 1; }
lintian_clean_but "$work/given/$(basename "$deb")"
# The maintainer from DEBFULLNAME and DEBEMAIL at configure time.
DEBFULLNAME="caliber CI" DEBEMAIL=ci@caliber.example.org cmake -S "$source_dir" -B "$work/configured" \
  -DBUILD_TESTING=OFF >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; echo "FAIL: configuring with DEBFULLNAME and DEBEMAIL"; exit 1; }
grep -qxF "set(CPACK_DEBIAN_PACKAGE_MAINTAINER \"$maintainer\")" "$work/configured/CPackConfig.cmake" || {
  echo "FAIL: with DEBFULLNAME and DEBEMAIL the maintainer is not '$maintainer':"
  grep CPACK_DEBIAN_PACKAGE_MAINTAINER "$work/configured/CPackConfig.cmake"
  failures=$((failures + 1))
}
exit $((failures > 0))
