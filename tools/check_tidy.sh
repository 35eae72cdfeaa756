#!/usr/bin/env bash
# clang-tidy (.clang-tidy) on every source of src/ that a POSIX build compiles, and through them
# every header, with the compile commands of BUILD_DIR: fails on any warning or error.
#   check_tidy.sh BUILD_DIR SOURCE_DIR
# Says what is missing and exits 77 (skipped) where clang-tidy 14 is missing.
set -uo pipefail
build_dir=$1 source_dir=$2
if ! command -v clang-tidy-14 >/dev/null; then
  echo "skipped: clang-tidy-14 is not installed (Debian: clang-tidy-14)"
  exit 77
fi
# The Windows file needs windows.h.
mapfile -t sources < <(find "$source_dir" -name '*.cpp' ! -name platform_windows.cpp ! -name charsets_windows.cpp | LC_ALL=C sort)
report=$(clang-tidy-14 -p "$build_dir" --quiet "${sources[@]}" 2>&1)
echo "$report"
if grep -qE 'warning:|error:' <<<"$report"; then
  echo "clang-tidy found the above in src/"
  exit 1
fi
echo "clang-tidy: ${#sources[@]} files, nothing found"
