#!/usr/bin/env bash
# tarsoq.exe under Wine as a designer uses it, driven with xdotool on the build's virtual display: started
# from another folder with a sample mission of a copy of the workspace as its argument (its caption names
# the file), Ctrl+S keeps the file's bytes, a click on the "V" button of slot 2 makes that slot a vehicle,
# Save As (Ctrl+Shift+S) writes a new file through the common file dialog, whose bytes must be what the
# Linux editor's Save writes for the same steps (the committed EXPECTED; scenario_tests pins the Linux side
# to the same file), and Escape ends the editor with status 0.
# Usage: tarsoq-exe-scenario.sh BUILD_DIR TARSOQ_EXE WORKSPACE EXPECTED
set -euo pipefail
# shellcheck source=tests/ui_win32/tarsoq-exe-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/tarsoq-exe-session.sh"

if [[ $# -ne 4 ]]; then
  echo "usage: tarsoq-exe-scenario.sh BUILD_DIR TARSOQ_EXE WORKSPACE EXPECTED" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
exe="$(absolute_file "$2")"
workspace=$(cd "$3" && pwd)
expected="$(absolute_file "$4")"
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
# The editor's template size in dialog units (app/tarsoqTemplates.cpp), as scripts/screenshot has it.
readonly template_width=512 template_height=268

check=tarsoq-exe-scenario
scratch="$build/tarsoq-exe-scenario"
fresh_scratch_with "$workspace"
mission="$scratch/workspace/data/savegame/ashfall_ridge.mpk"
saved="$scratch/workspace/data/savegame/ridge_vehicle.mpk"

start_display
start_editor "$exe" "$(windows_path "$mission")"

window=$(wait_for_window "^Multiplayer Mission Utility - .*ashfall_ridge\.mpk\$")
xdotool windowactivate "$window" 2>/dev/null || true
sleep 0.5

# Ctrl+S writes the opened mission back unchanged.
before=$(stat -c %i "$mission")
xdotool key ctrl+s
wait_for_new_file "$mission" "$before"
cmp "$mission" "$workspace/data/savegame/ashfall_ridge.mpk" || fail "Ctrl+S changed the mission's bytes"

# The window is Wine's own frame around the client area of 512 x 258 dialog units: the base units are the
# whole numbers that leave an even border of a few pixels, the caption bar above.
eval "$(xdotool getwindowgeometry --shell "$window")"
base_x=0
for candidate in $(seq 4 16); do
  border=$(((WIDTH - template_width * candidate / 4) / 2))
  if ((border >= 1 && border <= 8)); then
    base_x=$candidate
    break
  fi
done
((base_x > 0)) || fail "no base unit fits a window $WIDTH pixels wide"
top=0
for candidate in $(seq 8 32); do
  rest=$((HEIGHT - (template_height * candidate + 4) / 8 - border))
  if ((rest >= 15 && rest <= 40)); then
    top=$rest
    break
  fi
done
((top > 0)) || fail "no base unit fits a window $HEIGHT pixels high"
base_y=$candidate
# Clicks the middle of the control at x, y with size w, h in dialog units.
click() {
  xdotool mousemove --window "$window" $((border + ($1 * 2 + $3) * base_x / 8)) \
    $((top + ($2 * 2 + $4) * base_y / 16)) click 1
  sleep 0.5
}

# "V" of slot 2: its row 101, the slot's left edge 12, the button 134 further, 14 x 12.
click 146 101 14 12
xdotool key ctrl+shift+s
dialog=$(wait_for_window "^Save Velkora Multiplayer Data File\$")
sleep 0.5
xdotool type --delay 20 "ridge_vehicle"
xdotool key Return
wait_for_new_file "$saved" ""
wait_for_window "^Multiplayer Mission Utility - .*ridge_vehicle\.mpk\$" >/dev/null
[[ -z "$(xdotool search --onlyvisible --name '^Save Velkora' 2>/dev/null || true)" ]] ||
  fail "the file dialog $dialog is still open"
cmp "$saved" "$expected" || fail "Save As wrote other bytes than the Linux editor's Save"

# Nothing is unsaved: Escape ends the editor without a question.
end_editor_with_escape
echo "tarsoq-exe-scenario: the mission opened, kept its bytes, and saved as the Linux editor saves"
