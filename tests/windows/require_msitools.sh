# shellcheck shell=bash
# Sourced by the tests of the Windows installer: ends the test with status 77 (reported as
# skipped) where wixl or msitools, which build and read the installer, is missing.
for tool in wixl msibuild msiinfo; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (Debian: wixl and msitools)"
    exit 77
  fi
done
