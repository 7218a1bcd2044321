#!/usr/bin/env bash
# Every field within reach of the keyboard in tarsoq.exe under Wine, tried from outside as a user does with
# xdotool on the build's virtual display: the editor is started from another folder with a copy of a sample
# mission as its argument, then
#   - Alt+A puts the focus on the map file, typed text replaces it, and Ctrl+S writes it into the file
#     (read back with mpk.exe show);
#   - Ctrl+D opens the Details dialog, F7 the Check window and F1 the help, and Escape closes each and
#     leaves the editor running;
#   - Escape then ends the editor with status 0 (nothing is unsaved).
# Usage: tarsoq-exe-reach.sh BUILD_DIR TARSOQ_EXE MPK_EXE WORKSPACE
set -euo pipefail
# shellcheck source=tests/ui_win32/tarsoq-exe-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/tarsoq-exe-session.sh"

if [[ $# -ne 4 ]]; then
  echo "usage: tarsoq-exe-reach.sh BUILD_DIR TARSOQ_EXE MPK_EXE WORKSPACE" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
exe="$(absolute_file "$2")"
mpk="$(absolute_file "$3")"
workspace=$(cd "$4" && pwd)
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)

check=tarsoq-exe-reach
scratch="$build/tarsoq-exe-reach"
fresh_scratch_with "$workspace"
mission="$scratch/workspace/data/savegame/ashfall_ridge.mpk"

map_file_of() {
  "$scripts/wine-run" "$build" "$mpk" show "$(windows_path "$mission")" | tr -d '\r' |
    sed -n 's/^  map file *//p'
}
[[ "$(map_file_of)" == "ashfall" ]] || fail "the sample's map file is not ashfall to begin with"

start_display
start_editor "$exe" "$(windows_path "$mission")"

# Waits up to 10 s until no visible window's name matches `pattern`.
wait_until_gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window \"$1\" is still open"
}

window=$(wait_for_window "^Multiplayer Mission Utility - .*ashfall_ridge\.mpk\$")
xdotool windowactivate "$window" 2>/dev/null || true
sleep 0.5

# Alt+A selects the map file's whole text, so typing replaces it.
xdotool key --clearmodifiers alt+a
sleep 0.3
xdotool type --delay 30 "dunesea"
sleep 0.3
before=$(stat -c %i "$mission")
xdotool key --clearmodifiers ctrl+s
wait_for_new_file "$mission" "$before"
shown="$(map_file_of)"
[[ "$shown" == "dunesea" ]] || fail "Alt+A, typing and Ctrl+S left the map file at \"$shown\""

# Each key opens its dialog over the editor; Escape closes it and the editor stays.
for pair in "ctrl+d:Details" "F7:Check" "F1:Help"; do
  key=${pair%%:*}
  caption=${pair#*:}
  xdotool windowactivate "$window" 2>/dev/null || true
  sleep 0.3
  xdotool key --clearmodifiers "$key"
  wait_for_window "^$caption\$" >/dev/null
  sleep 0.3
  xdotool key --clearmodifiers Escape
  wait_until_gone "^$caption\$"
  kill -0 "$editor" 2>/dev/null || fail "the editor ended after $caption closed"
done

# The map file was saved: Escape ends the editor without a question.
xdotool windowactivate "$window" 2>/dev/null || true
sleep 0.3
end_editor_with_escape
echo "tarsoq-exe-reach: Alt+A and Ctrl+S wrote the typed map file; Details, Check and Help opened and closed"
