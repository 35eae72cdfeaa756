#!/usr/bin/env bash
# Every completion names exactly the program's long options, each with its letter where the
# program gives it one: the names and letters come from the table that getopt_long reads.
#   option_names.sh COMMAND_LINE_SOURCE COMPLETION_DIR
set -uo pipefail
source_file=$1
completion_dir=$2

# "name letter" for each entry of LONG_OPTIONS ("name -" where its code is no letter).
program_options=$(sed -n '/LONG_OPTIONS\[\] *= *{/,/^};/p' "$source_file" 2>/dev/null |
  sed -nE "s/.*\\{\"([a-z0-9-]+)\", *[a-z_]+, *[a-z_]+, *('(.)'|[A-Za-z_0-9]+) *\\}.*/\\1 \\3/p" |
  sed -E 's/ $/ -/')
if [[ -z $program_options ]]; then
  echo "no LONG_OPTIONS table in $source_file; holding the completions to the options of 1.2.0"
  program_options=$'to-mm m\nto-caliber c\nprecision p\nencoding -\nhelp h\nversion V'
fi
expected_names=$(cut -d' ' -f1 <<<"$program_options" | sort)
# The argument by which the completions of --encoding ask the program which sets it accepts is
# no option, and no completion offers it.
hidden_argument=$(sed -nE 's/.*ACCEPTED_CHARSETS_ARGUMENT = "--([a-z-]+)";.*/\1/p' \
  "$(dirname "$source_file")/../platform/accepted_charsets_posix.hpp" 2>/dev/null)

failures=0
# Compares NAMES (one a line) with the program's long options, and checks PAIRS ("name letter",
# one a line): each letter the program gives a long option must be that option's letter here.
check() {
  local file=$1 names=$2 pairs=$3 name letter
  names=$(grep -vxF -- "${hidden_argument:-}" <<<"$names" | sort -u)
  if [[ $names != "$expected_names" ]]; then
    echo "$file names the long options (< the program's, > the completion's):"
    diff <(echo "$expected_names") <(echo "$names") | grep '^[<>]'
    ((failures++))
  fi
  while read -r name letter; do
    [[ $letter == - ]] && continue
    if ! grep -qx -- "$name $letter" <<<"$pairs"; then
      echo "$file does not give --$name its letter -$letter"
      ((failures++))
    fi
  done <<<"$program_options"
}

# Lines that are not comments.
code() { grep -v '^[[:space:]]*#' "$completion_dir/$1"; }

# bash: every --name in the code; the pairs from the lists of options offered ("-m --to-mm").
check caliber.bash \
  "$(code caliber.bash | grep -oE -- '--[a-z][a-z0-9-]*' | cut -c3-)" \
  "$(code caliber.bash | grep -E 'options\+=\(' | grep -oE -- '-[a-zA-Z] --[a-z][a-z0-9-]*' |
     sed -E 's/^-(.) --(.*)$/\2 \1/')"
# zsh: every --name in the code; the pairs from the specifications {-m,--to-mm}.
check _caliber \
  "$(code _caliber | grep -oE -- '--[a-z][a-z0-9-]*' | cut -c3-)" \
  "$(code _caliber | grep -oE -- '\{-[a-zA-Z]\+?,--[a-z][a-z0-9-]*' |
     sed -E 's/^\{-(.)\+?,--(.*)$/\2 \1/')"
# fish: the names of `complete -l` and of the reading of the command line; the pairs from
# `complete -s X -l NAME`.
check caliber.fish \
  "$(code caliber.fish | grep -E '^complete ' | grep -oE -- ' -l [a-z][a-z0-9-]*' | cut -d' ' -f3
     code caliber.fish | grep -oE -- '\b[a-z][a-z0-9-]*:(conversion|precision|encoding|final)\b' |
       cut -d: -f1)" \
  "$(code caliber.fish | grep -E '^complete ' | grep -oE -- '-s [a-zA-Z] -l [a-z][a-z0-9-]*' |
     awk '{ print $4, $2 }')"

((failures == 0)) || exit 1
echo "each completion names the long options ${expected_names//$'\n'/ }"
