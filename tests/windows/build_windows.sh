#!/usr/bin/env bash
# Cross-compiles caliber.exe into BINARY_DIR for the tests that run it under Wine.
#   build_windows.sh SOURCE_DIR BINARY_DIR
# Exits 77 (reported as skipped) where the MinGW-w64 cross compiler is missing.
set -euo pipefail
source_dir=$1 binary_dir=$2
if ! command -v x86_64-w64-mingw32-g++ >/dev/null; then
  echo "x86_64-w64-mingw32-g++ is not installed (Debian: g++-mingw-w64-x86-64): skipped"
  exit 77
fi
cmake -S "$source_dir" -B "$binary_dir" \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$binary_dir" -j2 --target caliber
