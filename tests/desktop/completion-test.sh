#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pelvoro-lookup's tab completion as a shell completes it, for a table of typed lines, in a
# folder that holds two data files and a subfolder: bash through the bash-completion package
# (the words offered), fish (`complete -C`: the candidates), zsh in a pseudo-terminal (the line
# after one Tab). Each file must parse first.
# usage: completion-test.sh bash|zsh|fish COMPLETION-FILE
set -euo pipefail
shell=$1
file=$(realpath "$2")
[[ -f $file ]] || { echo "FAIL: $file is not there"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" "$work/files/sub"
touch "$work/files/SupportFile_CJ3.txt" "$work/files/characters.tsv"
cd "$work/files"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share

# Each case: a name, the line typed (the cursor at its end), what the shell offers for it.
case $shell in
    bash)
        main=/usr/share/bash-completion/bash_completion
        [[ -f $main ]] || { echo "FAIL: no $main (bash-completion, scripts/install-deps.sh)"; exit 1; }
        bash -n "$file"
        cases=(
            "options of a prefix|pelvoro-lookup --c|--cangjie --char --charset"
            "every option after a dash|pelvoro-lookup -|-- --cangjie --char --charset --details --head-order --help --json --punctuation --quick --strokes --table --version -h"
            "an option after others|pelvoro-lookup --cangjie 5 --ve|--version"
            "the Cangjie versions|pelvoro-lookup --cangjie |3 5"
            "the Cangjie versions after an equals sign|pelvoro-lookup --cangjie=|3 5"
            "the character sets|pelvoro-lookup --charset |all big5 hkscs"
            "a character set of a prefix|pelvoro-lookup --json --charset h|hkscs"
            "files for the table|pelvoro-lookup --table |SupportFile_CJ3.txt characters.tsv sub"
            "a file for the details after an equals sign|pelvoro-lookup --details=c|characters.tsv"
            "no file for a text|pelvoro-lookup --char |"
            "no file for a code|pelvoro-lookup |"
            "no option after a double dash|pelvoro-lookup -- --|"
        )
        ;;
    fish)
        fish --no-config -n "$file"
        cases=(
            "options of a prefix|pelvoro-lookup --c|--cangjie --char --charset"
            "every option after a dash|pelvoro-lookup -|--cangjie --char --charset --details --head-order --help --json --punctuation --quick --strokes --table --version -h"
            "an option after others|pelvoro-lookup --cangjie 5 --ve|--version"
            "the Cangjie versions|pelvoro-lookup --cangjie |3 5"
            "the Cangjie versions after an equals sign|pelvoro-lookup --cangjie=|--cangjie=3 --cangjie=5"
            "the character sets|pelvoro-lookup --charset |all big5 hkscs"
            "a character set of a prefix|pelvoro-lookup --json --charset h|hkscs"
            "files for the table|pelvoro-lookup --table |SupportFile_CJ3.txt characters.tsv sub/"
            "a file for the details after an equals sign|pelvoro-lookup --details=c|--details=characters.tsv"
            "no file for a text|pelvoro-lookup --char |"
            "no file for a code|pelvoro-lookup |"
            "no option after a double dash|pelvoro-lookup -- --|"
        )
        ;;
    zsh)
        zsh -n "$file"
        # What zsh inserts: an option's whole name, a value's word, a file's name, or nothing.
        cases=(
            "an option of a prefix|pelvoro-lookup --ve|pelvoro-lookup --version "
            "an option that takes a value|pelvoro-lookup --cang|pelvoro-lookup --cangjie="
            "an option after others|pelvoro-lookup --cangjie 5 --js|pelvoro-lookup --cangjie 5 --json "
            "a character set|pelvoro-lookup --charset h|pelvoro-lookup --charset hkscs "
            "a character set after an equals sign|pelvoro-lookup --charset=b|pelvoro-lookup --charset=big5 "
            "a Cangjie version of two|pelvoro-lookup --cangjie |pelvoro-lookup --cangjie "
            "a Cangjie version that is typed|pelvoro-lookup --cangjie 5|pelvoro-lookup --cangjie 5 "
            "a file for the table|pelvoro-lookup --table Sup|pelvoro-lookup --table SupportFile_CJ3.txt "
            "a file for the details after an equals sign|pelvoro-lookup --details=c|pelvoro-lookup --details=characters.tsv "
            "no file for a text|pelvoro-lookup --char Sup|pelvoro-lookup --char Sup"
            "no file for a code|pelvoro-lookup Sup|pelvoro-lookup Sup"
            "no option after a double dash|pelvoro-lookup -- --ve|pelvoro-lookup -- --ve"
            "nothing after --help|pelvoro-lookup --help --js|pelvoro-lookup --help --js"
        )
        ;;
    *)
        echo "usage: completion-test.sh bash|zsh|fish COMPLETION-FILE" >&2
        exit 2
        ;;
esac

# The words bash offers for line: COMP_WORDS split as readline splits it, at blanks and at an
# equals sign, which is a word of its own.
bash_offers() {
    bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"
        line=$2 words=() word=""
        for ((k = 0; k < ${#line}; k++)); do
            c=${line:k:1}
            if [[ $c == " " ]]; then
                [[ -n $word ]] && words+=("$word")
                word=""
            elif [[ $c == "=" ]]; then
                [[ -n $word ]] && words+=("$word")
                words+=("=")
                word=""
            else
                word+=$c
            fi
        done
        words+=("$word")
        COMP_WORDS=("${words[@]}") COMP_CWORD=$((${#words[@]} - 1))
        COMP_LINE=$line COMP_POINT=${#line}
        _pelvoro_lookup pelvoro-lookup "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"' bash "$file" "$1" | sed '/^$/d' | LC_ALL=C sort | paste -sd' '
}

fish_offers() {
    fish --no-config -c "source '$file'; complete -C '$1'" | cut -f1 | LC_ALL=C sort | paste -sd' '
}

# The line after a Tab in an interactive zsh on a pseudo-terminal, with the completion system
# and the file's folder in fpath: a key bound to a widget that completes and writes the line
# out, polled for up to 60 s.
zsh_gives() {
    local out=$work/zsh-line
    rm -f "$out"
    zsh -f -c '
        zmodload zsh/zpty || exit 1
        zpty z zsh -f -i || exit 1
        zpty -w z "fpath=(${(q)1} \$fpath); autoload -Uz compinit; compinit -u -D"
        zpty -w z "written() { zle complete-word; print -r -- \"\$BUFFER\" >${(q)2}; }"
        zpty -w z "zle -N written; bindkey \"^X\" written"
        zpty -w -n z "$3"$'"'"'\x18'"'"'
        for i in {1..1200}; do
            [[ -s $2 ]] && break
            sleep 0.05
        done
        zpty -d z' zsh "$(dirname "$file")" "$out" "$1"
    [[ -s $out ]] || { echo "(zsh wrote no line)"; return; }
    cat "$out"
}

failures=0
for c in "${cases[@]}"; do
    IFS='|' read -r name typed want <<<"$c"
    case $shell in
        bash) got=$(bash_offers "$typed") ;;
        fish) got=$(fish_offers "$typed") ;;
        zsh) got=$(zsh_gives "$typed") ;;
    esac
    if [[ $got != "$want" ]]; then
        echo "FAIL: $name: '$typed' gives '$got', not '$want'"
        failures=$((failures + 1))
    fi
done
echo "$((${#cases[@]} - failures)) of ${#cases[@]} cases as expected"
[[ $failures -eq 0 ]]
