#!/usr/bin/env bash
# The bash completion, with bash-completion loaded as an interactive shell would have it: each
# line of the table is split into words as readline splits it, the completion function that
# `complete -p caliber` names is called, and its candidates are compared with the table.
#   bash_completion.sh COMPLETION_FILE
# Says what is missing and exits 77 (skipped) where bash-completion is not installed.
set -o pipefail
completion_file=$1
bash_completion=/usr/share/bash-completion/bash_completion
[[ -r $bash_completion ]] || { echo "skipped: bash-completion is not installed"; exit 77; }
command -v iconv >/dev/null || { echo "skipped: iconv is not installed"; exit 77; }

# bash-completion is not written for `set -u`, so neither is this script.
# shellcheck source=/dev/null
source "$bash_completion" || { echo "cannot load $bash_completion"; exit 1; }
# shellcheck source=/dev/null
source "$completion_file" || { echo "cannot load $completion_file"; exit 1; }
registration=$(complete -p caliber 2>&1) || { echo "no completion for caliber: $registration"; exit 1; }
function=$(sed -nE 's/^complete( -[^F][^ ]*)* -F ([^ ]+) caliber$/\2/p' <<<"$registration")
[[ -n $function ]] || { echo "caliber is not completed by a function: $registration"; exit 1; }

# compopt works only while readline completes; here it leaves its request where a case sees it.
compopt() { requests+=("$*"); }

# Prints the candidates for the command line LINE with the cursor at its end, one a line, and
# "<no-space>" where the function asks readline to add no space after the word. Readline's
# split: white space between words, and a run of the word-break characters '=' and ':' is a
# word of its own (the table uses no other word-break character).
candidates() {
  local line=$1 rest=$1
  COMP_WORDS=()
  while [[ $rest =~ ^[[:space:]]*([=:]+|[^[:space:]=:]+) ]]; do
    COMP_WORDS+=("${BASH_REMATCH[1]}")
    rest=${rest:${#BASH_REMATCH[0]}}
  done
  [[ $line == *[[:space:]] ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE=$line
  COMP_POINT=${#line}
  COMPREPLY=()
  requests=()
  "$function" "${program:-caliber}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}"
  [[ " ${requests[*]} " == *" -o nospace "* ]] && echo "<no-space>"
  return 0
}

digits='0 1 2 3 4 5 6 7 8 9'
all_options='-m --to-mm -c --to-caliber -p --precision= --encoding= -h --help -V --version'
after_conversion='-p --precision= --encoding= -h --help -V --version'
# LINE | EXPECTED. EXPECTED is every candidate, in any order (nothing: no candidate), or, after
# "has:", some of them, where the others are not known here (the character sets of iconv).
cases=(
  "caliber -|$all_options"
  "caliber --|--to-mm --to-caliber --precision= --encoding= --help --version"
  "caliber --to|--to-mm --to-caliber"
  "caliber --enc|--encoding= <no-space>"
  "caliber --p|--precision= <no-space>"
  "caliber -V|-V"
  # Arguments of options, in each way getopt_long takes them.
  "caliber -p |$digits"
  "caliber -mp |$digits"
  "caliber --precision=|$digits"
  "caliber --prec |$digits"
  "caliber --precision=7|7"
  "caliber --encoding=UTF-|has: UTF-8 UTF-16 UTF-32"
  "caliber --enc UTF-|has: UTF-8"
  # Only the sets the program accepts: none that cannot hold its texts.
  "caliber --encoding=UTF-16|UTF-16 UTF-16BE UTF-16LE"
  "caliber -m --encoding EUC-J|has: EUC-JP"
  "caliber --encoding CP9|has: CP932"
  "caliber -m --encoding ISO-8859-1|"
  "caliber --encoding=LATIN|"
  # Readline replaces only what follows the word's last ':'.
  "caliber --encoding=10646-1:19|1993 1993/UCS4/"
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
  "caliber --to-mm=|"
)

failures=0
for case in "${cases[@]}"; do
  line=${case%%|*}
  expected=${case#*|}
  got=$(candidates "$line")
  if [[ $expected == has:* ]]; then
    missing=$(comm -23 <(tr ' ' '\n' <<<"${expected#has: }" | sort) <(sort <<<"$got"))
    [[ -z $missing ]] && continue
  else
    [[ $(sort <<<"$got") == "$(tr ' ' '\n' <<<"$expected" | sed '/^$/d' | sort)" ]] && continue
  fi
  echo "caliber completion of \"$line\": expected ${expected:-nothing}, got:"
  sed 's/^/  /' <<<"${got:-(nothing)}"
  ((failures++))
done

# A name with parentheses, which glibc's iconv lists, comes quoted for the shell to read back.
# None that glibc lists holds the texts, so a program that accepts every name stands in.
parenthesised=$(iconv -l | tr ', ' '\n\n' | sed -n 's|//$||; /(/{p;q}')
if [[ -n $parenthesised ]]; then
  accepting_all=$(mktemp)
  trap 'rm -f "$accepting_all"' EXIT
  printf '#!/bin/sh\ncat\n' >"$accepting_all" && chmod +x "$accepting_all"
  got=$(program=$accepting_all candidates "caliber --encoding ${parenthesised%%(*}")
  if ! grep -qxF -- "$(printf '%q' "$parenthesised")" <<<"$got"; then
    echo "caliber completion of \"--encoding ${parenthesised%%(*}\" does not quote $parenthesised:"
    sed 's/^/  /' <<<"${got:-(nothing)}"
    ((failures++))
  fi
fi

((failures == 0)) || { echo "$failures of the cases failed"; exit 1; }
echo "all cases complete as expected"
