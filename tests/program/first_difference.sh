# Sourced by the whole-program tests: where two outputs part.
#   first_difference EXPECTED_FILE ACTUAL_FILE
# prints the offset of the first byte that differs (or which one ends first) and up to 16 bytes
# of each from there, in hexadecimal.
first_difference() {
  local expected=$1 actual=$2 at
  at=$(cmp "$expected" "$actual" 2>&1 | sed -nE 's/.* differ: (byte|char) ([0-9]+),.*/\2/p')
  if [[ -z $at ]]; then
    # One is a prefix of the other.
    at=$(($(wc -c <"$expected") < $(wc -c <"$actual") ? $(wc -c <"$expected") : $(wc -c <"$actual")))
    at=$((at + 1))
  fi
  printf 'first difference at byte %d (of %d expected, %d written): expected %s, got %s\n' \
    "$((at - 1))" "$(wc -c <"$expected")" "$(wc -c <"$actual")" \
    "$(tail -c +"$at" "$expected" | head -c 16 | od -An -tx1 | tr -s ' \n' ' ')" \
    "$(tail -c +"$at" "$actual" | head -c 16 | od -An -tx1 | tr -s ' \n' ' ')"
}
