#!/usr/bin/env bash
# tarsoq.exe at a scale factor of 2 on a screen of 1280 x 800, under Wine: in a Wine prefix and on a
# virtual display of its own (scripts/wine-session, wine-display with WINE_DISPLAY_SIZE), the editor opens a
# sample mission of a copy of the workspace once at 96 DPI and once at 192 (the prefix's
# HKCU\Control Panel\Desktop LogPixels, which Wine reads when a program starts). At 192 DPI the window must
# lie wholly inside the screen; it must be more than a third larger than at 96 DPI (the scale took hold) and
# less than twice as large (the template's font would make it twice as large and run off the screen: it
# was made smaller to fit).
# Usage: tarsoq-exe-scale-2.sh BUILD_DIR TARSOQ_EXE WORKSPACE [PICTURE.png]
#   PICTURE  where to keep a picture of the screen with the window at 192 DPI (ImageMagick's import).
set -euo pipefail
# shellcheck source=tests/ui_win32/tarsoq-exe-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/tarsoq-exe-session.sh"

if [[ $# -lt 3 || $# -gt 4 ]]; then
  echo "usage: tarsoq-exe-scale-2.sh BUILD_DIR TARSOQ_EXE WORKSPACE [PICTURE.png]" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
exe="$(absolute_file "$2")"
workspace=$(cd "$3" && pwd)
picture=${4:-}
[[ -z "$picture" ]] || picture="$(absolute_file "$picture")"
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)
readonly screen_width=1280 screen_height=800

# A session of its own: the DPI is the prefix's, and the build's other window tests run at 96 DPI on a
# larger screen. The prefix is kept from run to run (making one takes a while); the rest is made anew. To
# the shared steps (tarsoq-exe-session.sh) this session is the build.
check=tarsoq-exe-scale-2
build="$build/tarsoq-exe-scale-2"
scratch="$build"
editor=""
stop_session() {
  [[ -z "$editor" ]] || kill "$editor" 2>/dev/null || true
  bash "$scripts/wine-display" stop "$build" || true
  bash "$scripts/wine-session" stop "$build" || true
}
trap stop_session EXIT
mkdir -p "$build"
bash "$scripts/wine-display" stop "$build" || true
# Wine's desktop starts on the display of the first program with windows: none before this one's.
unset DISPLAY
bash "$scripts/wine-session" start "$build" >/dev/null
export WINE_DISPLAY_SIZE="${screen_width}x$screen_height"
start_display
# The places a designer's machine has, on the prefix's drive C:, so the caption shows no path of this one.
drive_c="$build/wine-prefix/drive_c"
rm -rf "$drive_c/Games/Velkora"
mkdir -p "$drive_c/Games"
cp -r "$workspace" "$drive_c/Games/Velkora"

# Starts the editor at `dpi` with the sample mission; leaves the window's geometry in X, Y, WIDTH, HEIGHT
# (the frame included: Wine draws it, no window manager runs).
open_at() {
  "$scripts/wine-run" "$build" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f \
    </dev/null >/dev/null 2>&1 || fail "could not set LogPixels to $1"
  start_editor "$exe" 'C:\Games\Velkora\data\savegame\ashfall_ridge.mpk'
  trap stop_session EXIT
  window=$(wait_for_window '^Multiplayer Mission Utility - .*ashfall_ridge\.mpk$')
  sleep 1  # the window has its place once it is shown
  local info
  info=$(xwininfo -id "$window")
  X=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
  Y=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
  WIDTH=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
  HEIGHT=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
  [[ -n "$X" && -n "$Y" && -n "$WIDTH" && -n "$HEIGHT" ]] || fail "no geometry for the window at $1 DPI"
}

# Ends the editor with Escape (nothing is edited, so it asks nothing).
close_editor() {
  xdotool windowactivate "$window" 2>/dev/null || true
  sleep 0.3
  end_editor_with_escape
  trap stop_session EXIT
  editor=""
}

open_at 96
width_96=$WIDTH height_96=$HEIGHT
close_editor

open_at 192
echo "tarsoq-exe-scale-2: at 96 DPI ${width_96}x$height_96; at 192 DPI ${WIDTH}x$HEIGHT at $X,$Y" \
  "on a screen of ${screen_width}x$screen_height"
if [[ -n "$picture" ]]; then
  import -window root "$picture"
fi
((X >= 0 && Y >= 0 && X + WIDTH <= screen_width && Y + HEIGHT <= screen_height)) ||
  fail "the window at 192 DPI runs off the screen"
((WIDTH * 3 > width_96 * 4 && HEIGHT * 3 > height_96 * 4)) ||
  fail "the window at 192 DPI is not larger than at 96: the scale did not take hold"
((WIDTH < width_96 * 2 && HEIGHT < height_96 * 2)) ||
  fail "the window at 192 DPI has the template's font: it was not made smaller"
close_editor
trap - EXIT
stop_session
echo "tarsoq-exe-scale-2: the window lies inside the screen at scale factor 2"
