#!/usr/bin/env bash
# The editor's executable as a user starts it: --version and --help answer without a display, wrong usage
# says so with status 2, and a mission file named on the command line is opened at start, in the game folder
# found above it (here a missing one: the editor stays open, with a message window, and the error stream
# names the file).
# Usage: tarsoq-command-line.sh TARSOQ VERSION
set -uo pipefail

tarsoq="$1"
version="$2"
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"

out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$tarsoq" --version 2>&1)" || fail "--version exits with $?"
[[ "$out" == "tarsoq $version" ]] || fail "--version printed: $out"

out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$tarsoq" --help 2>&1)" || fail "--help exits with $?"
[[ "$out" == "Usage: tarsoq [--game DIR] [FILE.mpk]"* ]] || fail "--help printed: $out"

err="$("$tarsoq" --frobnicate 2>&1 >/dev/null)"
status=$?
[[ $status -eq 2 ]] || fail "an unknown option exits with $status"
[[ "$err" == "tarsoq: unknown option --frobnicate"* ]] || fail "an unknown option printed: $err"

# A game folder, and a file below it that is not there.
mkdir -p "$scratch/game/data/ostrel" "$scratch/game/data/savegame" "$scratch/home" "$scratch/run"
chmod 700 "$scratch/run"
printf '(none)\nn_a\nn_w\nn_j\n' >"$scratch/game/data/ostrel/mech.dat"
printf '(none)\nn_v\n' >"$scratch/game/data/ostrel/vehicle.dat"
printf 'Ash\nash_p\n' >"$scratch/game/data/ostrel/pilot.dat"
mission="$scratch/game/data/savegame/gone.mpk"
(cd "$scratch/home" && HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run" \
    QT_QPA_PLATFORM=offscreen exec "$tarsoq" "$mission" 2>"$scratch/err" >/dev/null) &
editor=$!
# The editor keeps running with its message window; the error stream names the file at once.
for _ in $(seq 50); do
    [[ -s "$scratch/err" ]] && break
    sleep 0.1
done
sleep 0.5
if kill -0 "$editor" 2>/dev/null; then
    kill "$editor"
    wait "$editor" 2>/dev/null
else
    wait "$editor"
    fail "a missing mission file ended the editor with status $?"
fi
expected="tarsoq:  Couldn't open .MPK file : status 0x00000002 (FileNotFound): $mission"
# (The offscreen platform may add a line of its own.)
[[ "$(grep -v propagateSizeHints "$scratch/err")" == "$expected" ]] || fail "a missing mission file printed:
$(cat "$scratch/err")"
# The game folder held the catalogues, so it is remembered.
[[ "$(cat "$scratch/config/tarsoq/settings" 2>/dev/null)" == "gameFolder=$scratch/game" ]] ||
    fail "the game folder was not remembered"

finish "tarsoq command line: all checks passed"
