#!/usr/bin/env bash
# `make run`'s script: the editor opens on a copy of the samples in the build folder, never on the tracked
# files; the copy is fresh on each run unless it holds work newer than the samples. A stand-in editor
# records where it ran and saves a file there.
# Usage: run-editor.sh SOURCE-ROOT
set -uo pipefail

root="$1"
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

mkdir -p "$scratch/build/app"
cat >"$scratch/build/app/tarsoq" <<'EDITOR'
#!/usr/bin/env bash
pwd >"$RUN_LOG"
if [[ -n "${SAVE_AS:-}" ]]; then
    printf 'saved' >"data/savegame/$SAVE_AS"
fi
EDITOR
chmod +x "$scratch/build/app/tarsoq"
samples="$root/examples/workspace"
before="$(cd "$samples" && find . -type f -exec cksum {} + | sort)"

RUN_LOG="$scratch/log" bash "$root/scripts/run-editor" "$scratch/build" || fail "the first run failed"
[[ "$(cat "$scratch/log")" == "$scratch/build/workspace" ]] || fail "the editor ran in $(cat "$scratch/log")"
cmp -s "$samples/data/ostrel/mech.dat" "$scratch/build/workspace/data/ostrel/mech.dat" ||
    fail "the copy lacks the catalogues"

# A mission saved in the copy keeps the copy on the next run.
RUN_LOG="$scratch/log" SAVE_AS=mine.mpk bash "$root/scripts/run-editor" "$scratch/build" >/dev/null ||
    fail "the second run failed"
RUN_LOG="$scratch/log" bash "$root/scripts/run-editor" "$scratch/build" >/dev/null || fail "the third run failed"
[[ -f "$scratch/build/workspace/data/savegame/mine.mpk" ]] || fail "the saved work was thrown away"

# A copy without work of its own is made afresh: a changed copy of a sample older than it comes back.
rm "$scratch/build/workspace/data/savegame/mine.mpk"
printf 'stale' >"$scratch/build/workspace/data/ostrel/pilot.dat"
touch -d '2000-01-01' "$scratch/build/workspace/data/ostrel/pilot.dat"
RUN_LOG="$scratch/log" bash "$root/scripts/run-editor" "$scratch/build" || fail "the fourth run failed"
cmp -s "$samples/data/ostrel/pilot.dat" "$scratch/build/workspace/data/ostrel/pilot.dat" ||
    fail "a copy older than the samples was kept"

after="$(cd "$samples" && find . -type f -exec cksum {} + | sort)"
[[ "$before" == "$after" ]] || fail "the tracked samples changed"

finish "run-editor: all checks passed"
