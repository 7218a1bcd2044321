#!/usr/bin/env bash
# Kills of the Windows writer under Wine: mpk.exe replace of a sample container, killed (SIGKILL of its
# Wine process, which is the Windows process itself, so its end is a crash's: no handler, no cleanup of
# its own) after a spread of delays across its run. After every kill the target must be the old file or
# the new one byte for byte; the next writer must succeed (a lock left by the dead writer must not refuse
# it for good); and after that run nothing of the writers' may stay beside the target (no ".NAME.lock",
# no ".NAME.new-..."), and the target must be the new file.
# Usage: windows-kill-test.sh BUILD_DIR SOURCE_DIR [ROUNDS]
# The Wine session of BUILD_DIR (scripts/wine-session) must be running.
set -uo pipefail

build=$(cd "$1" && pwd)
root=$(cd "$2" && pwd)
rounds=${3:-24}
wine_run="$root/scripts/wine-run"
mpk="$build/tools/mpk/mpk.exe"
old_mission="$root/examples/workspace/data/savegame/saltmarsh_convoy.mpk"
scratch="$build/windows-kill-test"
rm -rf "$scratch"
mkdir -p "$scratch/template"
cp "$old_mission" "$scratch/template/mission.mpk"
printf 'Cross the marsh by night.\0' >"$scratch/packet.bin"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
run_writer() {  # folder: one uninterrupted replace
    (cd "$1" && "$wine_run" "$build" "$mpk" replace mission.mpk 1 ../packet.bin >/dev/null 2>&1)
}

# The new file, and how long a writer runs (the delays spread over a little more than that).
mkdir -p "$scratch/reference"
cp "$old_mission" "$scratch/reference/mission.mpk"
start=$(date +%s%N)
run_writer "$scratch/reference" || { echo "mpk.exe replace fails without a kill" >&2; exit 2; }
duration_ms=$((($(date +%s%N) - start) / 1000000))
new_mission="$scratch/reference/mission.mpk"
if cmp -s "$new_mission" "$old_mission"; then
    echo "mpk.exe replace left the target as it was" >&2
    exit 2
fi
span_ms=$((duration_ms * 5 / 4 + 20))

killed=0
for ((round = 0; round < rounds; round++)); do
    dir="$scratch/round-$round"
    cp -r "$scratch/template" "$dir"
    delay_ms=$((span_ms * round / rounds))
    (cd "$dir" && exec "$wine_run" "$build" "$mpk" replace mission.mpk 1 ../packet.bin >/dev/null 2>&1) &
    writer=$!
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    kill -9 "$writer" 2>/dev/null
    wait "$writer" 2>/dev/null
    status=$?
    ((status == 137)) && killed=$((killed + 1))  # else it had ended (0) before the kill
    where="round $round (killed after ${delay_ms} ms)"
    if ! cmp -s "$dir/mission.mpk" "$old_mission" && ! cmp -s "$dir/mission.mpk" "$new_mission"; then
        fail "$where: the target is neither the old nor the new file"
    fi
    # The next writer: Wine closes a killed process's handles as it notices the end, so a writer started
    # at once may meet the lock still held; it must get through within a few tries.
    ok=0
    for _ in 1 2 3 4 5; do
        if run_writer "$dir"; then ok=1; break; fi
        sleep 0.2
    done
    if ((!ok)); then
        fail "$where: the next writer is refused (left: $(find "$dir" -mindepth 1 -printf "%f "))"
        continue
    fi
    cmp -s "$dir/mission.mpk" "$new_mission" || fail "$where: after the next writer the target is not the new file"
    left=$(find "$dir" -mindepth 1 ! -name mission.mpk -printf "%f ")
    [[ -z "$left" ]] || fail "$where: left beside the target after the next writer: $left"
done

echo "windows-kill-test: $rounds rounds over ${span_ms} ms (a writer runs ${duration_ms} ms), $killed killed while running, $failures failures"
((killed > 0)) || { echo "FAIL: no writer was killed while it ran" >&2; exit 1; }
((failures == 0)) || exit 1
rm -rf "$scratch"
