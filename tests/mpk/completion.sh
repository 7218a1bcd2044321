#!/usr/bin/env bash
# The bash completion of mpk, sourced into this shell and asked to complete a few command lines as bash
# would: commands, options of a command, option values and file arguments.
# Usage: tests/mpk/completion.sh COMPLETION_SCRIPT
set -uo pipefail

# shellcheck source=/dev/null  # the completion script under test, named on the command line
source "$1" || exit 1
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
cd "$scratch" || exit 1
mkdir -p game/data missions
touch missions/a.mpk missions/B.MPK missions/notes.txt desert.json other.txt

expect() { expect_completion _mpk "$@"; }

[[ $(complete -p mpk) == "complete -F _mpk mpk" ]] || fail "no completion for mpk"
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

finish "every completion is as expected"
