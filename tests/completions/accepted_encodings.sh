#!/usr/bin/env bash
# What the completions of --encoding offer: the program, given names one a line, keeps exactly
# those that --encoding accepts, as the program itself tells by its exit status when one is named
# (with --version, which writes nothing else). Names that iconv converts but that cannot hold
# the texts, or that replace or drop what they cannot hold, are refused; the names are written
# back as they came, in their order.
#   accepted_encodings.sh PROGRAM
set -uo pipefail
program=$1
names=(
  UTF-8 utf8 CP932 Shift_JIS EUC-JP eucJP UTF-16 UTF-32BE ISO-2022-JP GB18030
  LATIN1 ISO-8859-15 ASCII KOI8-R CP1252 ISO_8859-1:1987
  'LATIN1//TRANSLIT' 'EUC-JP//IGNORE' 'UTF-8//TRANSLIT' 'NF_Z_62-010_(1973)'
  NO-SUCH-SET '' ' UTF-8' 'UTF-8 '
)
expected=()
for name in "${names[@]}"; do
  "$program" --encoding="$name" --version >/dev/null 2>&1 && expected+=("$name")
done
if ! got=$(printf '%s\n' "${names[@]}" | "$program" --accepted-encodings); then
  echo "FAIL: $program --accepted-encodings failed"
  exit 1
fi
want=$(printf '%s\n' "${expected[@]}")
if [[ $got != "$want" ]]; then
  echo "FAIL: $program --accepted-encodings kept:"
  sed 's/^/  /' <<<"$got"
  echo "where --encoding accepts:"
  sed 's/^/  /' <<<"$want"
  exit 1
fi
# The oracle itself must tell the two kinds apart, or the comparison proves nothing.
[[ " ${expected[*]} " == *" EUC-JP "* && " ${expected[*]} " != *" LATIN1 "* ]] ||
  { echo "FAIL: --encoding accepts '${expected[*]}'"; exit 1; }
# A name on a last line without its line end is read as well.
[[ $(printf 'LATIN1\nCP932' | "$program" --accepted-encodings) == CP932 ]] ||
  { echo "FAIL: the last name, without a line end, is lost"; exit 1; }
echo "the program keeps the names --encoding accepts: ${expected[*]}"
