#!/usr/bin/env bash
# The bash completion of tarsoq, sourced into this shell and asked to complete a few command lines as bash
# would: its options, the folder after --game, and mission files.
# Usage: tests/app/tarsoq-completion.sh COMPLETION_SCRIPT
set -uo pipefail

# shellcheck source=/dev/null
source "$1" || exit 1
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
cd "$scratch" || exit 1
mkdir -p game/data missions
touch missions/a.mpk missions/B.MPK missions/notes.txt other.txt

expect() { expect_completion _tarsoq "$@"; }

[[ $(complete -p tarsoq) == "complete -F _tarsoq tarsoq" ]] || fail "no completion for tarsoq"
expect "tarsoq --" "--game --help --version"
expect "tarsoq -" "--game --help --version -h"
expect "tarsoq --g" "--game"
expect "tarsoq --game " "game/ missions/"
expect "tarsoq missions/" "missions/B.MPK missions/a.mpk"
expect "tarsoq --game game missions/a" "missions/a.mpk"
expect "tarsoq " "game/ missions/"
expect "tarsoq -- missions/" "missions/B.MPK missions/a.mpk"

finish "the completion of tarsoq offers what it should"
