#!/usr/bin/env bash
# The texts' generator on small lists of its own: a list it takes gives the names in order and
# each text's bytes in every set, and each row it must refuse fails the build with its line.
#   texts_test.sh TEXTS_SCRIPT SOURCE_DIR
set -euo pipefail
script=$1 src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# refused NAME EXPECTED_MESSAGE ROWS: the generator must fail on the rows and say so.
refused() {
  local name=$1 message=$2
  printf '%b' "$3" >"$work/texts.tsv"
  if python3 "$script" "$work/texts.tsv" "$work/out" >"$work/log" 2>&1 ||
     ! grep -qF -- "$message" "$work/log"; then
    echo "FAIL $name: expected a failure saying \"$message\", got:"
    cat "$work/log"
    failures=$((failures + 1))
  fi
}

printf '# a comment\n\nfirst\t口径 %%.1f\\\\n\\n\nsecond\t 2 \n' >"$work/texts.tsv"
python3 "$script" "$work/texts.tsv" "$work/out"
# The names in the rows' order, and the texts as a compiler reads the literals: 口径 is 8C FB 8C
# 61 in Shift_JIS, E5 8F A3 E5 BE 84 in UTF-8 and B8 FD B7 C2 in EUC-JP; \\n in a row is a backslash and n, \n a line
# feed; the spaces around " 2 " are kept.
cat >"$work/check.cpp" <<'CPP'
#include <cstdio>
#include <string_view>
#include "texts/shift_jis_texts.hpp"
#include "texts/utf8_texts.hpp"
#include "texts/euc_jp_texts.hpp"
int main() {
    using caliber::Text;
    static_assert(caliber::TEXT_COUNT == 2 && static_cast<int>(Text::second) == 1);
    const bool ok = caliber::FIRST == "\x8C\xFB\x8C\x61 %.1f\\n\n" &&
                    caliber::UTF8_TEXTS[Text::first] == "\xE5\x8F\xA3\xE5\xBE\x84 %.1f\\n\n" &&
                    caliber::SHIFT_JIS_TEXTS[Text::second] == " 2 " &&
                    caliber::UTF8_TEXTS[Text::second] == " 2 " &&
                    caliber::EUC_JP_TEXTS[Text::first] == "\xB8\xFD\xB7\xC2 %.1f\\n\n" &&
                    caliber::EUC_JP_TEXTS[Text::second] == " 2 ";
    std::puts(ok ? "texts as listed" : "texts differ");
    return ok ? 0 : 1;
}
CPP
if ! "${CXX:-c++}" -std=c++20 -I "$work/out" -I "$src" "$work/check.cpp" -o "$work/check" >"$work/log" 2>&1 ||
   ! "$work/check"; then
  echo "FAIL the generated texts:"
  cat "$work/log"
  failures=$((failures + 1))
fi

refused "a name given twice" "first is named twice" 'first\ta\nfirst\tb\n'
refused "an escape it does not know" "unknown escape '\\\\t'" 'first\ta\\tb\n'
refused "a character Shift_JIS cannot hold" "first holds a character that Shift_JIS cannot" 'first\t\xf0\x9f\x98\x80\n'
# A circled digit: in code page 932, not in EUC-JP.
refused "a character EUC-JP cannot hold" "first holds a character that EUC-JP cannot" 'first\t\xe2\x91\xa0\n'
refused "an empty text" "first has no text" 'first\t\n'
refused "a row without its tab" "a row is a name in lower case" 'first text\n'
refused "a name not in lower case" "a row is a name in lower case" 'First\ta\n'
refused "no texts at all" "no texts" '# only a comment\n'

((failures == 0)) && echo "the texts' generator takes and refuses what it should"
exit $((failures > 0))
