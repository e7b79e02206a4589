#!/usr/bin/env bash
# The completion scripts offer exactly the long options that `velmora-cli --help` lists, in bash
# and fish, each with its description from the help; the zsh script parses. The scripts are
# written from the option table and the help text is not, so a table entry missing from the
# help (or the other way round) fails here.
set -euo pipefail
cli=$1
bash_script=$2
zsh_script=$3
fish_script=$4

fail() {
    echo "$*" >&2
    exit 1
}

from_help=$("$cli" --help | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u)
[ -n "$from_help" ] || fail "no long options in --help"

bash_complete() {
    # $1: the words before the cursor's word; $2: the word being completed.
    bash --norc --noprofile -c '
        source "$1"
        read -ra COMP_WORDS <<<"velmora-cli $2"
        COMP_WORDS+=("$3")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _velmora_cli velmora-cli "$3" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"' bash "$bash_script" "$1" "$2"
}

from_bash=$(bash_complete "" "--" | sort -u)
[ "$from_bash" = "$from_help" ] ||
    fail "bash offers other long options than --help:" $'\n'"$(diff <(echo "$from_help") <(echo "$from_bash"))"
[ "$(bash_complete "" "--le")" = "--length" ] || fail "bash does not complete --le to --length"
[ -z "$(bash_complete "-L" "")" ] || fail "bash offers words for the value of -L"

fish_offers=$(fish --no-config -c 'source $argv[1]; complete -C "velmora-cli --"' "$fish_script")
from_fish=$(cut -f1 <<<"$fish_offers" | sort -u)
undescribed=$(awk -F'\t' '$2 == "" { print $1 }' <<<"$fish_offers")
[ -z "$undescribed" ] || fail "no description from --help for:" $undescribed
[ "$from_fish" = "$from_help" ] ||
    fail "fish offers other long options than --help:" $'\n'"$(diff <(echo "$from_help") <(echo "$from_fish"))"

zsh -n "$zsh_script" || fail "the zsh completion does not parse"
echo "completions match --help"
