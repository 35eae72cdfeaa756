#!/usr/bin/env bash
# The caliber.exe of the zip, stripped as it is handed out, on every transcript under Wine, in
# the prefix that WINEPREFIX names (with_own_prefix.sh).
#   zip_transcripts.sh ZIP SOURCE_DIR
# Says what is missing and exits 77 (skipped) where Wine or unzip is missing.
set -uo pipefail
zip=$1 source_dir=$2
# shellcheck source=unzipped.sh
source "$(dirname "$0")/unzipped.sh"
exe=$folder/caliber.exe
wine=$source_dir/tests/windows/wine.sh
run_transcript=$source_dir/tests/program/run_transcript.sh
transcripts=$source_dir/tests/transcripts
passed=0
for input in "$transcripts"/*.in; do
  bash "$run_transcript" "$exe" "$input" "${input%.in}.expected" crlf -- bash "$wine" || exit $?
  passed=$((passed + 1))
done
bash "$run_transcript" "$exe" "$transcripts/repeated/mixed_cycle.in" \
  "$transcripts/repeated/mixed_cycle.expected" repeat 1500 crlf -- bash "$wine" || exit $?
echo "zip: $((passed + 1)) transcripts passed"
