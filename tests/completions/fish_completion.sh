#!/usr/bin/env bash
# The fish completion: fish, without any configuration, loads the completion file and lists with
# `complete -C` the candidates for each command line of the table, which are compared with it.
#   fish_completion.sh COMPLETION_FILE
# Says what is missing and exits 77 (skipped) where fish is not installed.
set -uo pipefail
completion_file=$1
command -v fish >/dev/null || { echo "skipped: fish is not installed"; exit 77; }
command -v iconv >/dev/null || { echo "skipped: iconv is not installed"; exit 77; }

# fish keeps its variables and history under these; nothing of the user's is read or written.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME=$scratch XDG_CONFIG_HOME=$scratch/config XDG_DATA_HOME=$scratch/data \
  XDG_CACHE_HOME=$scratch/cache

digits='0 1 2 3 4 5 6 7 8 9'
all_options='-m --to-mm -c --to-caliber -p --precision --encoding -h --help -V --version'
after_conversion='-p --precision --encoding -h --help -V --version'
# LINE | EXPECTED. EXPECTED is every candidate, in any order (nothing: no candidate), or, after
# "has:", some of them, where the others are not known here (the character sets of iconv).
cases=(
  "caliber -|$all_options"
  "caliber --to|--to-mm --to-caliber"
  "caliber --enc|--encoding"
  "caliber --v|--version"
  # Arguments of options, in each way getopt_long takes them.
  "caliber -p |$digits"
  "caliber -mp |$digits"
  "caliber --precision=|--precision=0 --precision=1 --precision=2 --precision=3 --precision=4 --precision=5 --precision=6 --precision=7 --precision=8 --precision=9"
  "caliber --prec |$digits"
  "caliber --precision 7|7"
  "caliber --encoding=UTF-|has: --encoding=UTF-8 --encoding=UTF-16 --encoding=UTF-32"
  "caliber --enc UTF-|has: UTF-8"
  # Only the sets the program accepts: none that cannot hold its texts.
  "caliber --encoding=UTF-16|--encoding=UTF-16 --encoding=UTF-16BE --encoding=UTF-16LE"
  "caliber -m --encoding EUC-J|has: EUC-JP"
  "caliber --encoding CP9|has: CP932"
  "caliber -m --encoding ISO-8859-1|"
  "caliber --encoding=LATIN|"
  "caliber --encoding 10646-1:19|10646-1:1993 10646-1:1993/UCS4/"
  # Options anywhere among the values, each once; negative values are values.
  "caliber -m -|$after_conversion"
  "caliber -c 1 -45 -.5 -|$after_conversion"
  "caliber --to-c -|$after_conversion"
  "caliber -m -p 2 --encoding=UTF-8 -|-h --help -V --version"
  "caliber -p3 --enc UTF-8 -|-m --to-mm -c --to-caliber -h --help -V --version"
  # Nothing: values, and whatever follows --help, --version or --.
  "caliber |"
  "caliber -m 4|"
  "caliber -m -4|"
  "caliber --help -|"
  "caliber -V --to|"
  "caliber -m -- -|"
)

lines=()
for case in "${cases[@]}"; do lines+=("${case%%|*}"); done
# Each line's candidates, without their descriptions, after a line "<case>".
# shellcheck disable=SC2016
if ! output=$(fish --no-config -c '
    source $argv[1]; or exit 1
    for line in $argv[2..]
      echo "<case>"
      complete -C -- $line | string replace -r "\t.*" ""
    end
    exit 0' "$completion_file" "${lines[@]}"); then
  echo "fish cannot load $completion_file"
  exit 1
fi
mapfile -t results < <(awk '/^<case>$/ { if (n++) print got; got = ""; next }
                             { got = got (got == "" ? "" : " ") $0 }
                             END { if (n) print got }' <<<"$output")
if ((${#results[@]} != ${#cases[@]})); then
  echo "fish answered ${#results[@]} of ${#cases[@]} lines:"
  echo "$output"
  exit 1
fi

failures=0
for i in "${!cases[@]}"; do
  expected=${cases[i]#*|}
  got=$(tr ' ' '\n' <<<"${results[i]}" | sed '/^$/d' | sort)
  if [[ $expected == has:* ]]; then
    [[ -z $(comm -23 <(tr ' ' '\n' <<<"${expected#has: }" | sort) <(cat <<<"$got")) ]] && continue
  else
    [[ $got == "$(tr ' ' '\n' <<<"$expected" | sed '/^$/d' | sort)" ]] && continue
  fi
  echo "caliber completion of \"${lines[i]}\": expected ${expected:-nothing}, got:"
  sed 's/^/  /' <<<"${got:-(nothing)}"
  ((failures++))
done
((failures == 0)) || { echo "$failures of the cases failed"; exit 1; }
echo "all cases complete as expected"
