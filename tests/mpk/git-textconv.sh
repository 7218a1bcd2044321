#!/usr/bin/env bash
# The README's two-line git recipe in a scratch repository: after it, `git diff` of a changed mission shows
# the changed field as text lines, and no name of git's temporary files.
# Usage: tests/mpk/git-textconv.sh MPK REPOSITORY_ROOT
set -uo pipefail

mpk="$1"
root="$2"
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

export GIT_CONFIG_NOSYSTEM=1 HOME="$scratch/home"
mkdir -p "$HOME" "$scratch/repo"
cd "$scratch/repo" || exit 1
git init -q .
git config user.name test
git config user.email test@example.invalid
# The recipe, with the built mpk in place of the one on the PATH.
echo '*.mpk diff=mpk' >>.gitattributes
git config diff.mpk.textconv "$mpk show --textconv"

cp "$root/examples/workspace/data/savegame/ashfall_ridge.mpk" mission.mpk
git add .gitattributes mission.mpk
git commit -q -m first

"$mpk" show --json mission.mpk | sed 's/"longMissionName": "Ashfall Ridge"/"longMissionName": "Ashfall Ridge at Night"/' |
  "$mpk" build --catalogues "$root/examples/workspace" -o mission.mpk - >/dev/null || fail "mpk build of the changed mission"

diff="$(git diff)"
grep -qx -- '-  mission name     Ashfall Ridge' <<<"$diff" || fail "the diff lacks the old mission name line: $diff"
grep -qx -- '+  mission name     Ashfall Ridge at Night' <<<"$diff" || fail "the diff lacks the new mission name line: $diff"
if grep -q 'Binary files' <<<"$diff"; then fail "git still compares the bytes: $diff"; fi
if grep -qE '^[-+] *[^ ]*(/tmp|\.mpk$)' <<<"$diff"; then fail "a file name got into the text: $diff"; fi

# A damaged mission: the diff still runs, and shows why the file does not read.
printf 'damaged' | dd of=mission.mpk bs=1 seek=100 conv=notrunc status=none
diff="$(git diff 2>/dev/null)" || fail "git diff failed on a damaged mission"
grep -q '^+not a readable mission: the checksum does not match' <<<"$diff" || fail "the damaged side does not say why: $diff"

finish "git diff shows missions as text"
