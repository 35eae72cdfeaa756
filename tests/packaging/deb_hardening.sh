#!/usr/bin/env bash
# The .deb's program is hardened: hardening-check finds every hardening but control flow
# protection, every file is compiled with _FORTIFY_SOURCE=2, and no .comment section is left.
#   deb_hardening.sh BUILD_DIR VERSION SOURCE_DIR
# Says what is missing and exits 77 (skipped) where hardening-check is missing.
set -uo pipefail
build_dir=$1 version=$2
if ! command -v hardening-check >/dev/null; then
  echo "skipped: hardening-check is not installed (Debian: devscripts)"
  exit 77
fi
# shellcheck source=deb_file.sh
source "$(dirname "$0")/deb_file.sh"
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked" || exit 1
program=$unpacked/usr/bin/caliber
failures=0
# Control flow protection needs the C library and the C++ runtime built for it too, and
# Debian 12's are not. Fortification shows in the binary only where it calls a function that the
# C library checks, and since the one failure report builds its line without snprintf it calls
# none, so hardening-check finds no fortified function to count: that every file is compiled
# with _FORTIFY_SOURCE is checked in the compile commands instead.
hardening-check --nocfprotection --nofortify "$program" || failures=$((failures + 1))
commands=$(grep -c '"command"' "$build_dir/compile_commands.json")
fortified=$(grep -c -- '-D_FORTIFY_SOURCE=2' "$build_dir/compile_commands.json")
[[ $commands -gt 0 && $fortified == "$commands" ]] || {
  echo "FAIL: $fortified of the $commands files of the .deb's program are compiled with _FORTIFY_SOURCE=2"
  failures=$((failures + 1))
}
if readelf -S "$program" | grep -qF .comment; then
  echo "FAIL: the .deb's program keeps its .comment section"
  failures=$((failures + 1))
fi
exit $((failures > 0))
