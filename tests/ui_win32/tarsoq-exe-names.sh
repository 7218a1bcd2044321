#!/usr/bin/env bash
# The accessible names of tarsoq.exe's controls under Wine, read from another process as a screen reader
# reads them (accessible_texts_reader): the editor is started from another folder with a copy of a sample
# mission, then
#   - slot 4's "W" type button and unit list answer "Side A, slot 4, type: W" and "Side A, slot 4, unit"
#     with their descriptions, and the map file field "Map File";
#   - after a click on Side B the same controls answer "Side B, slot 4, ...";
#   - Escape then ends the editor with status 0.
# Usage: tarsoq-exe-names.sh BUILD_DIR TARSOQ_EXE READER_EXE WORKSPACE
set -euo pipefail
# shellcheck source=tests/ui_win32/tarsoq-exe-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/tarsoq-exe-session.sh"

if [[ $# -ne 4 ]]; then
  echo "usage: tarsoq-exe-names.sh BUILD_DIR TARSOQ_EXE READER_EXE WORKSPACE" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
exe="$(absolute_file "$2")"
reader="$(absolute_file "$3")"
workspace=$(cd "$4" && pwd)
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)

check=tarsoq-exe-names
scratch="$build/tarsoq-exe-names"
fresh_scratch_with "$workspace"
mission="$scratch/workspace/data/savegame/ashfall_ridge.mpk"

# The control ids (app/Resource.h): slot 4's "W" button 1076 + 4*4 + 1, its unit list 1052 + 4, the map
# file field, Side B.
type_w=1093
unit=1056
map_file=1009
side_b=1125

start_display
start_editor "$exe" "$(windows_path "$mission")"
window=$(wait_for_window "^Multiplayer Mission Utility - .*ashfall_ridge\.mpk\$")
sleep 0.5

# Prints the reader's lines for the ids (after the clicks) given.
read_names() {
  "$scripts/wine-run" "$build" "$reader" "Multiplayer Mission Utility - " "$@" | tr -d '\r'
}

expect_line() {
  grep -qxF "$1" <<<"$2" || fail "expected the line \"$1\" in: $2"
}

tab=$'\t'
side_a=$(read_names "$type_w" "$unit" "$map_file")
expect_line "$type_w${tab}Side A, slot 4, type: W${tab}The second variant of the slot's mech; the arrow keys choose among A, W, J and V" "$side_a"
expect_line "$unit${tab}Side A, slot 4, unit${tab}Force group 2: the mech or vehicle of the slot" "$side_a"
expect_line "$map_file${tab}Map File${tab}The map file's name, without folder and extension (Alt+A)" "$side_a"

side_b_names=$(read_names "click=$side_b" "$type_w" "$unit")
expect_line "$type_w${tab}Side B, slot 4, type: W${tab}The second variant of the slot's mech; the arrow keys choose among A, W, J and V" "$side_b_names"
expect_line "$unit${tab}Side B, slot 4, unit${tab}Force group 2: the mech or vehicle of the slot" "$side_b_names"

xdotool windowactivate "$window" 2>/dev/null || true
sleep 0.3
end_editor_with_escape
echo "tarsoq-exe-names: another process read the Side A names, and after Side B the renamed ones"
