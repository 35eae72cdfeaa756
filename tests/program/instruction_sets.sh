#!/usr/bin/env bash
# Only the filter's AVX2 scan may hold instructions beyond x86-64's base set: the program runs it
# only where the processor has them, and any other code with them would fault on a processor
# without. This catches an inline function that the AVX2 scan's file compiled out of line and the
# linker then kept as the one copy that the rest of the program calls.
#   instruction_sets.sh PROGRAM
set -euo pipefail
program=$1
command -v objdump >/dev/null || { echo "objdump is missing (Debian package: binutils)"; exit 1; }
objdump -d --no-show-raw-insn -C "$program" | awk '
  /^[0-9a-f]+ <.*>:$/ { function_name = $0; next }
  $1 ~ /^[0-9a-f]+:$/ {
    mnemonic = $2
    if (mnemonic ~ /^(rep|repz|repnz|lock|bnd|notrack|data16)$/) mnemonic = $3
    # VEX-encoded vector instructions, BMI1 and BMI2, LZCNT and POPCNT (tzcnt is left out: the
    # base set runs it as bsf, and GCC uses it there).
    if (mnemonic ~ /^v/ ||
        mnemonic ~ /^(andn|bextr|blsi|blsmsk|blsr|bzhi|lzcnt|mulx|pdep|pext|popcnt|rorx|sarx|shlx|shrx)$/) {
      if (tolower(function_name) ~ /avx2/) {
        inside++
      } else {
        print "outside the AVX2 scan, in " function_name " " $0
        outside++
      }
    }
  }
  END {
    if (outside > 0) exit 1
    if (inside == 0) { print "no instruction beyond the base set: is the AVX2 scan built?"; exit 1 }
    print inside " instructions beyond the base set, all in the AVX2 scan"
  }'
