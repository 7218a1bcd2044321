#!/usr/bin/env bash
# tarsoq.exe under Wine on a mission whose name is outside ASCII ("crête.mpk", a copy of a sample), given on
# the command line as a file manager gives it: the editor opens it (its caption names it), Ctrl+S writes it
# back unchanged, the recent missions keep its path (in UTF-8), and a second start with no argument reopens
# it from the window menu's first recent entry (Alt+Space, 1).
# Usage: tarsoq-exe-non-ascii-path.sh BUILD_DIR TARSOQ_EXE WORKSPACE
set -euo pipefail
# shellcheck source=tests/ui_win32/tarsoq-exe-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/tarsoq-exe-session.sh"

if [[ $# -ne 3 ]]; then
  echo "usage: tarsoq-exe-non-ascii-path.sh BUILD_DIR TARSOQ_EXE WORKSPACE" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
exe="$(absolute_file "$2")"
workspace=$(cd "$3" && pwd)
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
# Wine reads arguments and file names in the Unix locale's encoding; the names below are UTF-8.
export LC_ALL=C.UTF-8

check=tarsoq-exe-non-ascii-path
scratch="$build/tarsoq-exe-non-ascii-path"
fresh_scratch_with "$workspace"
mission="$scratch/workspace/data/savegame/crête.mpk"
cp "$workspace/data/savegame/ashfall_ridge.mpk" "$mission"

# The prefix's list of recent missions, kept as it was for the other checks.
recent_folder=$(echo "$build"/wine-prefix/drive_c/users/*/AppData/Local)/tarsoq
recent="$recent_folder/recent-missions"
if [[ -f "$recent" ]]; then
  cp "$recent" "$scratch/recent-missions.kept"
fi
restore_recent() {
  if [[ -f "$scratch/recent-missions.kept" ]]; then
    cp "$scratch/recent-missions.kept" "$recent"
  else
    rm -f "$recent"
  fi
}

start_display
start_editor "$exe" "$(windows_path "$mission")"
trap 'kill "$editor" 2>/dev/null || true; restore_recent' EXIT
window=$(wait_for_window "^Multiplayer Mission Utility - .*crête\.mpk\$")
xdotool windowactivate "$window" 2>/dev/null || true
sleep 0.5

before=$(stat -c %i "$mission")
xdotool key ctrl+s
wait_for_new_file "$mission" "$before"
cmp "$mission" "$workspace/data/savegame/ashfall_ridge.mpk" || fail "Ctrl+S changed the mission's bytes"
[[ -z "$(find "$scratch/workspace/data/savegame" -name '*.mpk' ! -name 'crête.mpk' ! -name ashfall_ridge.mpk \
  ! -name saltmarsh_convoy.mpk)" ]] || fail "Ctrl+S wrote another file beside crête.mpk"
end_editor_with_escape
trap restore_recent EXIT

[[ -f "$recent" ]] || fail "no list of recent missions was written"
expect_line=$(windows_path "$mission")
[[ "$(head -1 "$recent" | tr -d '\r')" == "$expect_line" ]] ||
  fail "the first recent mission is [$(head -1 "$recent")], not [$expect_line]"

# Started with no mission, the window menu's first recent entry opens crête.mpk again.
start_editor "$exe"
trap 'kill "$editor" 2>/dev/null || true; restore_recent' EXIT
window=$(wait_for_window "^Multiplayer Mission Utility")
xdotool windowactivate "$window" 2>/dev/null || true
sleep 0.5
xdotool key --clearmodifiers alt+space
sleep 0.5
xdotool key 1
wait_for_window "^Multiplayer Mission Utility - .*crête\.mpk\$" >/dev/null
end_editor_with_escape
restore_recent
echo "$check: crête.mpk opened from the command line, saved, and reopened from the recent missions"
