#!/usr/bin/env bash
# Builds the Windows installer (the target msi) in the Windows build, for the tests that read it
# and install it under Wine.
#   msi_build.sh BINARY_DIR
# Says what is missing and exits 77 (skipped) where wixl or msitools is missing.
set -euo pipefail
binary_dir=$1
# shellcheck source=require_msitools.sh
source "$(dirname "$0")/require_msitools.sh"
cmake --build "$binary_dir" --target msi
