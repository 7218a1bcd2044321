# What the shell tests share, sourced by them: a scratch folder removed on exit, `fail MESSAGE` that
# records a failed check and goes on, and `finish MESSAGE` that ends the script, with status 1 after any
# failure and otherwise printing MESSAGE. Usage (in a test): source "$(dirname "$0")/../support/checks.sh"
# shellcheck shell=bash

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

finish() {
    if ((failures > 0)); then
        echo "$failures checks failed" >&2
        exit 1
    fi
    echo "$1"
}

# complete_line FUNCTION "mpk sh": the words the completion FUNCTION offers for the last word of the line,
# as bash would ask it (a line that ends in a space completes an empty word), sorted, on one line.
complete_line() {
    local function=$1
    read -r -a COMP_WORDS <<<"$2"
    if [[ $2 == *" " ]]; then
        COMP_WORDS+=("")
    fi
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$2
    COMP_POINT=${#2}
    COMPREPLY=()
    "$function"
    printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' ' | sed 's/ $//'
}

# expect_completion FUNCTION LINE WORDS: a failed check unless complete_line gives WORDS.
expect_completion() {
    local got
    got=$(complete_line "$1" "$2")
    [[ $got == "$3" ]] || fail "[$2] completes to [$got], expected [$3]"
}
