# The zsh completion as a user meets it: an interactive zsh on a pseudo-terminal, with compinit
# and the completion's folder first in fpath, gets each line of the table typed and then a key
# that completes as Tab does. Every candidate the completion system is given (through compadd,
# wrapped for the purpose) and the line after completing come back between markers on the
# terminal, and are compared with the table.
#   zsh zsh_completion.zsh COMPLETION_DIR
# Exits 77 (reported as skipped) where the zpty module is missing.
emulate -L zsh
setopt no_unset pipe_fail
zmodload zsh/zpty zsh/zselect zsh/datetime 2>/dev/null ||
  { print "zsh has no zsh/zpty: skipped"; exit 77 }
completion_dir=${1:A}
[[ -r $completion_dir/_caliber ]] || { print "no $completion_dir/_caliber"; exit 1 }

scratch=$(mktemp -d)
trap 'zpty -d shell 2>/dev/null; rm -rf $scratch' EXIT
# The markers are written in two pieces in what is typed, so that the terminal's echo of it is
# never taken for them.
zpty shell "HOME=${(q)scratch} ZDOTDIR=${(q)scratch} TERM=dumb zsh -f -i"
zpty -w shell 'PS1="> " RPS1='
zpty -w shell "fpath=(${(q)completion_dir} \$fpath); autoload -Uz compinit && compinit -u -D"
# compadd calls that only fill arrays (-O, -A, -D) are the completion system's own bookkeeping.
zpty -w shell 'compadd() {
  if (( ${${@[1,(i)--]}[(I)-[OAD]*]} )); then builtin compadd "$@"; return; fi
  local -a hits; local hit
  builtin compadd -O hits "$@"
  for hit in $hits; do print -rn -- "<<""match:$hit>>"; done
  builtin compadd "$@"
}'
zpty -w shell 'complete-and-report() {
  zle complete-word
  print -rn -- "<<""line:$BUFFER>><<""done>>"
}; zle -N complete-and-report; bindkey "^T" complete-and-report'
zpty -w shell 'print -rn -- "<<""ready>>"'

output=
# Reads the terminal until it shows TEXT, for at most SECONDS.
read_until() {
  local text=$1 chunk
  float deadline=$(( EPOCHREALTIME + $2 ))
  while [[ $output != *$text* ]]; do
    if (( EPOCHREALTIME > deadline )); then
      print -r -- "timed out waiting for $text; the terminal showed:"
      print -r -- ${output//[^[:print:]$'\n']/}
      exit 1
    fi
    zpty -rt shell chunk && output+=$chunk || zselect -t 5
  done
}
read_until '<<ready>>' 120

# Sets `candidates` (sorted, one a line) and `completed_line` for the command line LINE.
complete_line() {
  output=
  zpty -wn shell "$1"$'\x14'
  read_until '<<done>>' 60
  zpty -wn shell $'\x15'  # empties the line for the next case
  local -a parts=( ${(s:>>:)output} )
  candidates=${(F)${(o)${(M)parts:#*<<match:*}#*<<match:}}
  completed_line=${${(M)parts:#*<<line:*}#*<<line:}
}

digits='0 1 2 3 4 5 6 7 8 9'
all_options='-m --to-mm -c --to-caliber -p --precision --encoding -h --help -V --version'
after_conversion='-p --precision --encoding -h --help -V --version'
# LINE | EXPECTED. EXPECTED is every candidate, in any order (nothing: no candidate), or, after
# "has:", some of them, where the others are not known here (the character sets of iconv).
# zsh knows long options by their whole names only, so no line cuts one short.
cases=(
  "caliber -|$all_options"
  "caliber --to|--to-mm --to-caliber"
  "caliber --enc|--encoding"
  # Arguments of options, in each way getopt_long takes them.
  "caliber -p |$digits"
  "caliber -mp |$digits"
  "caliber -mp|$digits"
  "caliber --precision=|$digits"
  "caliber --precision |$digits"
  "caliber --encoding=UTF-|has: UTF-8 UTF-16 UTF-32"
  # Only the sets the program accepts: none that cannot hold its texts.
  "caliber --encoding=UTF-16|UTF-16 UTF-16BE UTF-16LE"
  "caliber -m --encoding EUC-J|has: EUC-JP"
  "caliber --encoding CP9|has: CP932"
  "caliber -m --encoding ISO-8859-1|"
  "caliber --encoding=LATIN|"
  "caliber --encoding 10646-1:19|10646-1:1993 10646-1:1993/UCS4/"
  # Options anywhere among the values, each once; negative values are values.
  "caliber -m -|$after_conversion"
  "caliber -c 1 -45 -.5 -|$after_conversion"
  "caliber -m -p 2 --encoding=UTF-8 -|-h --help -V --version"
  "caliber -p3 --encoding UTF-8 -|-m --to-mm -c --to-caliber -h --help -V --version"
  # Nothing: values, and whatever follows --help, --version or --.
  "caliber -m 4|"
  "caliber -m -4|"
  "caliber --help -|"
  "caliber -V --to|"
  "caliber -m -- -|"
)
# LINE | the line after completing it.
completed_lines=(
  "caliber --to|caliber --to-"
  "caliber --enc|caliber --encoding="
  "caliber -m --pre|caliber -m --precision="
  "caliber --encoding=UTF-|caliber --encoding=UTF-"
  "caliber --encoding=CP932|caliber --encoding=CP932 "
)

integer failures=0
local case line expected
local -a wanted got missing
for case in $cases; do
  line=${case%%|*} expected=${case#*|}
  complete_line $line
  wanted=( ${=${expected#has: }} )
  got=( ${(f)candidates} )
  if [[ $expected == has:* ]]; then
    missing=( ${wanted:|got} )
    (( $#missing == 0 )) && continue
  else
    [[ ${(F)${(o)wanted}} == $candidates ]] && continue
  fi
  print -r -- "caliber completion of \"$line\": expected ${expected:-nothing}, got:"
  print -rl -- "  "${^got:-(nothing)}
  (( ++failures ))
done
for case in $completed_lines; do
  line=${case%%|*} expected=${case#*|}
  complete_line $line
  [[ $completed_line == $expected ]] && continue
  print -r -- "caliber completion of \"$line\" made \"$completed_line\", not \"$expected\""
  (( ++failures ))
done

(( failures == 0 )) || { print "$failures of the cases failed"; exit 1 }
print "all cases complete as expected"
