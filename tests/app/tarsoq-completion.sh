#!/usr/bin/env bash
# The bash completion of tarsoq, sourced into this shell and asked to complete a few command lines as bash
# would: its options, the folder after --game, and mission files.
# Usage: tests/app/tarsoq-completion.sh COMPLETION_SCRIPT
set -uo pipefail

# shellcheck source=/dev/null
source "$1" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir -p game/data missions
touch missions/a.mpk missions/B.MPK missions/notes.txt other.txt
failures=0

complete_line() {
    read -r -a COMP_WORDS <<<"$1"
    if [[ $1 == *" " ]]; then
        COMP_WORDS+=("")
    fi
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$1
    COMP_POINT=${#1}
    COMPREPLY=()
    _tarsoq
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

expect() {
    local got
    got=$(complete_line "$1")
    if [[ $got != "$2" ]]; then
        echo "FAIL: [$1] completes to [$got], expected [$2]" >&2
        failures=$((failures + 1))
    fi
}

[[ $(complete -p tarsoq) == "complete -F _tarsoq tarsoq" ]] || { echo "FAIL: no completion for tarsoq" >&2; failures=$((failures + 1)); }
expect "tarsoq --" "--game --help --version"
expect "tarsoq -" "--game --help --version -h"
expect "tarsoq --g" "--game"
expect "tarsoq --game " "game/ missions/"
expect "tarsoq missions/" "missions/B.MPK missions/a.mpk"
expect "tarsoq --game game missions/a" "missions/a.mpk"
expect "tarsoq " "game/ missions/"
expect "tarsoq -- missions/" "missions/B.MPK missions/a.mpk"

if ((failures > 0)); then
    exit 1
fi
echo "the completion of tarsoq offers what it should"
