# bash completion for caliber                              -*- shell-script -*-
# Loaded by bash-completion, which finds it by the command's name.

# Reads the words before the cursor as getopt_long does: an option may come anywhere, a long one
# may be cut to any unambiguous beginning, short ones may share a word (-mp2), and "--" makes
# the rest values. A value may start with '-' (-45), so a word of '-' and a digit or '.' is a
# value, never options. Sets the caller's `given` to the kinds already on the line
# ("conversion", "precision", "encoding"; "final" after --help, --version or "--") and
# `argument` to the kind whose argument the word at the cursor is, if any.
_caliber_read_words()
{
    local i word name letters kind
    given=" " argument=""
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        kind=""
        case $word in
            --)
                given+="final "
                return
                ;;
            --?*)
                name=${word%%=*}
                # --to is both conversions: getopt_long refuses it, so it counts as either.
                [[ --to-mm == "$name"* || --to-caliber == "$name"* ]] && kind=conversion
                [[ --precision == "$name"* ]] && kind=precision
                [[ --encoding == "$name"* ]] && kind=encoding
                [[ --help == "$name"* || --version == "$name"* ]] && kind=final
                if [[ $word != *=* && ($kind == precision || $kind == encoding) ]]; then
                    ((i + 1 == cword)) && argument=$kind && return
                    ((i++))
                fi
                ;;
            -[0-9.]*) ;;
            -?*)
                letters=${word#-}
                while [[ $letters ]]; do
                    case ${letters:0:1} in
                        [mc]) given+="conversion " ;;
                        [hV]) given+="final " ;;
                        p)
                            kind=precision
                            if [[ ${#letters} == 1 ]]; then
                                ((i + 1 == cword)) && argument=$kind && return
                                ((i++))
                            fi
                            break
                            ;;
                    esac
                    letters=${letters:1}
                done
                ;;
        esac
        [[ $kind ]] && given+="$kind "
    done
}

_caliber_charsets()
{
    # `iconv -l` ends each name with "//" and may separate them by commas as well as by white
    # space; read, unlike an unquoted expansion, leaves names such as NF_Z_62-010_(1973) alone.
    local -a names matching=()
    local name i
    IFS=$' \t\n,' read -r -d '' -a names < <(iconv -l 2>/dev/null)
    for name in "${names[@]}"; do
        name=${name%//}
        [[ $name == "$cur"* ]] && matching+=("$name")
    done
    # Most of the names are sets that cannot hold the program's texts: the program itself, named
    # by $1 as it was typed, keeps those it accepts, trying them all in one run.
    ((${#matching[@]})) || return
    mapfile -t COMPREPLY < <(printf '%s\n' "${matching[@]}" | "$1" --accepted-encodings 2>/dev/null)
    # Readline completes only what follows the last ':' of the word.
    __ltrim_colon_completions "$cur"
    # The shell must read back the name as it is, parentheses and all.
    for i in "${!COMPREPLY[@]}"; do
        printf -v 'COMPREPLY[i]' %q "${COMPREPLY[i]}"
    done
}

_caliber()
{
    local cur prev words cword split
    _init_completion -s -n : || return

    local given argument
    _caliber_read_words
    # --precision=2 and --encoding=UTF-8: the word is the option, cut at '=', and its argument.
    if [[ $split == true ]]; then
        [[ $prev == --?* && --precision == "$prev"* ]] && argument=precision
        [[ $prev == --?* && --encoding == "$prev"* ]] && argument=encoding
        [[ $argument ]] || return
    fi
    case $argument in
        precision)
            mapfile -t COMPREPLY < <(compgen -W '0 1 2 3 4 5 6 7 8 9' -- "$cur")
            return
            ;;
        encoding)
            _caliber_charsets "$1"
            return
            ;;
    esac

    # Values, negative ones too, have nothing to complete; nor has anything after "--" (only
    # values) or after --help and --version (which end the program before it converts).
    [[ $given == *" final "* || $cur != -* || $cur == -[0-9.]* ]] && return
    local -a options=()
    [[ $given == *" conversion "* ]] || options+=(-m --to-mm -c --to-caliber)
    [[ $given == *" precision "* ]] || options+=(-p --precision=)
    [[ $given == *" encoding "* ]] || options+=(--encoding=)
    options+=(-h --help -V --version)
    mapfile -t COMPREPLY < <(compgen -W "${options[*]}" -- "$cur")
    [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
} &&
    complete -F _caliber caliber

# ex: filetype=sh
