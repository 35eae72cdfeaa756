# shellcheck shell=bash
# Sourced by the checks of the Windows zip: unpacks zip (the package that `cpack` made) into work,
# a folder removed at the end, and sets folder to the one folder the zip holds. Skipped where
# unzip is missing.
if ! command -v unzip >/dev/null; then
  echo "skipped: unzip is not installed (Debian: unzip)"
  exit 77
fi
[[ -f $zip ]] || { echo "FAIL: no $zip: cpack makes it (cmake --workflow --preset windows)"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work/zip" || { echo "FAIL: unzip $zip"; exit 1; }
folder=$work/zip/$(basename "$zip" .zip)
