# fish completion for caliber

# Reads the tokens before the cursor as getopt_long does: an option may come anywhere, a long one
# may be cut to any unambiguous beginning, short ones may share a token (-mp2), and "--" makes
# the rest values. A value may start with '-' (-45), so a token of '-' and a digit or '.' is a
# value, never options. Prints the kinds already given: conversion, precision, encoding, and
# final after --help, --version or "--"; and argument-precision or argument-encoding where the
# token at the cursor is that option's argument, which then does not count as given yet.
function __caliber_given
    set -l tokens (commandline -opc)
    set -e tokens[1]
    set -l left (count $tokens)
    set -l skip_argument 0
    for token in $tokens
        set left (math $left - 1)
        if test $skip_argument = 1
            set skip_argument 0
            continue
        end
        set -l kind
        set -l takes_next 0
        if test $token = --
            echo final
            return
        else if string match -q -- '--*' $token
            set -l name (string split -m 1 = -- $token)[1]
            set -l length (string length -- $name)
            for option in to-mm:conversion to-caliber:conversion precision:precision \
                    encoding:encoding help:final version:final
                set -l long_kind (string split : -- $option)
                if test (string sub -l $length -- --$long_kind[1]) = $name
                    set kind $long_kind[2]
                end
            end
            if contains -- $kind precision encoding; and test $name = $token
                set takes_next 1
            end
        else if string match -qr -- '^-[^0-9.]' $token
            for letter in (string split '' -- (string sub -s 2 -- $token))
                switch $letter
                    case m c
                        echo conversion
                    case h V
                        echo final
                    case p
                        set kind precision
                        # Its argument is the rest of the token, or else the next one.
                        string match -q -- '*p' $token; and set takes_next 1
                        break
                end
            end
        end
        if test $takes_next = 1
            if test $left = 0
                echo argument-$kind
                return
            end
            set skip_argument 1
        end
        test -n "$kind"; and echo $kind
    end
end

# Whether the options of KIND may still be offered: each kind once, nothing after --help,
# --version or "--".
function __caliber_offers -a kind
    set -l given (__caliber_given)
    not contains -- final $given; and not contains -- $kind $given
end

# Whether the token at the cursor is the argument of an option of KIND, also where fish cannot
# see it as one: written shorter than its whole name (--prec 2).
function __caliber_argument_of -a kind
    contains -- argument-$kind (__caliber_given)
end

function __caliber_charsets
    # `iconv -l` ends each name with "//" and may separate them by commas as well as by white space.
    # Most of them are sets that cannot hold the program's texts: the program itself, as it was
    # typed, keeps those it accepts, trying them all in one run.
    set -l program (commandline -opc)[1]
    iconv -l 2>/dev/null | string split -n ',' | string split -n ' ' | string trim |
        string replace -r '//$' '' | $program --accepted-encodings 2>/dev/null
end

# Values have nothing to complete, and are no file names.
complete -c caliber -f
complete -c caliber -s m -l to-mm -n '__caliber_offers conversion' -d 'Convert caliber numbers to millimetres'
complete -c caliber -s c -l to-caliber -n '__caliber_offers conversion' -d 'Convert millimetres to caliber numbers'
complete -c caliber -s p -l precision -x -a '0 1 2 3 4 5 6 7 8 9' -n '__caliber_offers precision' -d 'Digits after the decimal point'
complete -c caliber -l encoding -x -a '(__caliber_charsets)' -n '__caliber_offers encoding' -d 'Character set of every text'
complete -c caliber -n '__caliber_argument_of precision' -a '0 1 2 3 4 5 6 7 8 9' -d 'Digits after the decimal point'
complete -c caliber -n '__caliber_argument_of encoding' -a '(__caliber_charsets)' -d 'Character set of every text'
complete -c caliber -s h -l help -n '__caliber_offers final' -d 'Show the usage and exit'
complete -c caliber -s V -l version -n '__caliber_offers final' -d 'Show the version and exit'
