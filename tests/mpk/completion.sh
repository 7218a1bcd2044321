#!/usr/bin/env bash
# The bash completion of mpk, sourced into this shell and asked to complete a few command lines as bash
# would: commands, options of a command, option values and file arguments.
# Usage: tests/mpk/completion.sh COMPLETION_SCRIPT
set -uo pipefail

# shellcheck source=/dev/null  # the completion script under test, named on the command line
source "$1" || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir -p game/data missions
touch missions/a.mpk missions/B.MPK missions/notes.txt desert.json other.txt
failures=0

# complete_line "mpk sh": the words bash would offer for the last word of the line (a line that ends in a
# space completes an empty word), sorted, on one line.
complete_line() {
    read -r -a COMP_WORDS <<<"$1"
    if [[ $1 == *" " ]]; then
        COMP_WORDS+=("")
    fi
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$1
    COMP_POINT=${#1}
    COMPREPLY=()
    _mpk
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

[[ $(complete -p mpk) == "complete -F _mpk mpk" ]] || { echo "FAIL: no completion for mpk" >&2; failures=$((failures + 1)); }
expect "mpk " "build diff info pack replace show unpack verify"
expect "mpk d" "diff"
expect "mpk --v" "--version"
expect "mpk verify --" "--catalogues --catalogues-only --help --jobs --json"
expect "mpk show --" "--catalogues --help --json --textconv"
expect "mpk build -" "--catalogues --help --output"
expect "mpk verify --catalogues " "game/ missions/"
expect "mpk verify --catalogues g" "game/"
expect "mpk show missions/" "missions/B.MPK missions/a.mpk"
expect "mpk info --json missions/a" "missions/a.mpk"
expect "mpk build --catalogues game " "desert.json game/ missions/"
expect "mpk build --catalogues game -o " "desert.json game missions other.txt"
expect "mpk unpack missions/a.mpk " "game/ missions/"
expect "mpk diff missions/a.mpk mis" "missions/"
expect "mpk replace missions/a.mpk " ""
expect "mpk replace missions/a.mpk 1 o" "other.txt"
expect "mpk verify -j " "1 2 4 8"

if ((failures > 0)); then
    echo "$failures completions failed" >&2
    exit 1
fi
echo "every completion is as expected"
