#!/usr/bin/env bash
# Checks a manual page as its readers get it: groff finds nothing to warn about (-ww: every
# warning; -k: through preconv, as man does, so a UTF-8 page is read as UTF-8), and `man -l`
# renders it in a UTF-8 locale, again without a warning, with TEXT in it.
#   check_man_page.sh PAGE TEXT
# Says what is missing and exits 77 (skipped) where groff or man is missing.
set -uo pipefail
page=$1 text=$2
for tool in groff preconv man; do
  command -v $tool >/dev/null || { echo "skipped: $tool is not installed (Debian: man-db)"; exit 77; }
done
export LC_ALL=C.UTF-8

warnings=$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)
status=$?
if [[ $status -ne 0 || -n $warnings ]]; then
  echo "groff (status $status):"
  echo "$warnings"
  exit 1
fi

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
rendered=$(MANWIDTH=80 man -l "$page" 2>"$errors" | col -b)
if [[ -s $errors ]]; then
  echo "man -l $page:"
  cat "$errors"
  exit 1
fi
if ! grep -qF -- "$text" <<<"$rendered"; then
  echo "man -l $page does not show \"$text\":"
  echo "$rendered" | head -40
  exit 1
fi
echo "$rendered"
