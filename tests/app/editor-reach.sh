#!/usr/bin/env bash
# Every field within reach, tried from outside as a user does: on a virtual X display of 1280 x 800 with a
# window manager, the editor is started as a file manager starts it (`tarsoq FILE` from the home folder),
# and driven by keys alone:
#   - Alt+A puts the focus on the map file, typed text replaces it, and Ctrl+S writes it into the file;
#   - Ctrl+D opens the Details dialog and F7 the Check window, and Escape closes each;
#   - at scale factor 2 (a 640 x 400 desktop) the window lies within the screen.
# Usage: editor-reach.sh TARSOQ MPK WORKSPACE
#   TARSOQ, MPK  the built programs; WORKSPACE  examples/workspace (a copy is edited, never the original).
# The display is the first free one from $EDITOR_REACH_DISPLAY (default 97) on.
set -uo pipefail

editor="$(realpath "$1")"
mpk="$(realpath "$2")"
workspace="$3"
readonly caption="Multiplayer Mission Utility"

scratch="$(mktemp -d)"
display=""
xvfb_pid=""
wm_pid=""
editor_pid=""
cleanup() {
    [[ -n "$editor_pid" ]] && kill "$editor_pid" 2>/dev/null
    [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# ---- the display ----
for number in $(seq "${EDITOR_REACH_DISPLAY:-97}" 199); do
    [[ -e "/tmp/.X$number-lock" || -e "/tmp/.X11-unix/X$number" ]] && continue
    Xvfb ":$number" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    # Another server that took the number first makes this one give up: only a live one of ours counts.
    for _ in $(seq 50); do
        kill -0 "$xvfb_pid" 2>/dev/null || break
        xdpyinfo -display ":$number" >/dev/null 2>&1 && break
        sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2>/dev/null && xdpyinfo -display ":$number" >/dev/null 2>&1; then
        display=":$number"
        break
    fi
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
done
if [[ -z "$display" ]]; then
    echo "editor-reach: no virtual display could be started" >&2
    exit 1
fi
export DISPLAY="$display"
openbox >/dev/null 2>&1 &
wm_pid=$!
sleep 1

# ---- a home folder with a copy of the workspace ----
export HOME="$scratch/home"
export XDG_CONFIG_HOME="$HOME/.config"
export XDG_STATE_HOME="$HOME/.local/state"
mkdir -p "$HOME/velkora"
cp -r "$workspace/." "$HOME/velkora/"
mission="velkora/data/savegame/ashfall_ridge.mpk"

# Starts the editor on the mission from the home folder and waits for its window; sets `window`.
start_editor() {
    (cd "$HOME" && QT_QPA_PLATFORM=xcb exec "$editor" "$mission") >"$scratch/editor.log" 2>&1 &
    editor_pid=$!
    window=""
    for _ in $(seq 100); do
        if ! kill -0 "$editor_pid" 2>/dev/null; then
            fail "the editor ended before its window appeared: $(cat "$scratch/editor.log")"
            return 1
        fi
        window="$(xdotool search --onlyvisible --name "^$caption" 2>/dev/null | head -1)"
        [[ -n "$window" ]] && break
        sleep 0.1
    done
    if [[ -z "$window" ]]; then
        fail "no window named \"$caption\" appeared"
        return 1
    fi
    sleep 1
    xdotool windowactivate --sync "$window" 2>/dev/null
    return 0
}
stop_editor() {
    kill "$editor_pid" 2>/dev/null
    wait "$editor_pid" 2>/dev/null
    editor_pid=""
}
# Waits up to 5 seconds for a visible window whose name is exactly $1; prints its id.
wait_for_window() {
    for _ in $(seq 50); do
        local found
        found="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)"
        if [[ -n "$found" ]]; then
            echo "$found"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
# Whether no visible window named exactly $1 is left after up to 5 seconds.
window_gone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    return 1
}
map_file_of() {
    "$mpk" show "$HOME/$mission" | sed -n 's/^  map file *//p'
}

# ---- Alt+A, typing, Ctrl+S ----
if start_editor; then
    [[ "$(map_file_of)" == "ashfall" ]] || fail "the sample's map file is not ashfall to begin with"
    xdotool key --clearmodifiers alt+a
    sleep 0.3
    xdotool type --delay 30 "dunesea"
    sleep 0.3
    xdotool key --clearmodifiers ctrl+s
    sleep 1.5
    shown="$(map_file_of)"
    [[ "$shown" == "dunesea" ]] || fail "Alt+A, typing and Ctrl+S left the map file at \"$shown\""

    # ---- Ctrl+D and F7 each open a dialog, Escape closes it ----
    xdotool key --clearmodifiers ctrl+d
    if wait_for_window "Details" >/dev/null; then
        xdotool key --clearmodifiers Escape
        window_gone "Details" || fail "Escape did not close the Details dialog"
    else
        fail "Ctrl+D opened no Details dialog"
    fi
    xdotool key --clearmodifiers F7
    if wait_for_window "Check" >/dev/null; then
        xdotool key --clearmodifiers Escape
        window_gone "Check" || fail "Escape did not close the Check window"
    else
        fail "F7 opened no Check window"
    fi
    kill -0 "$editor_pid" 2>/dev/null || fail "the editor ended"
    stop_editor
fi

# ---- scale factor 2: the window stays within the 1280 x 800 screen ----
export QT_SCALE_FACTOR=2
if start_editor; then
    info="$(xwininfo -id "$window")"
    x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
    y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
    width="$(sed -n 's/.*Width: *//p' <<<"$info")"
    height="$(sed -n 's/.*Height: *//p' <<<"$info")"
    if ((x < 0 || y < 0 || x + width > 1280 || y + height > 800)); then
        fail "at scale factor 2 the window (${width}x${height} at $x,$y) runs off the 1280x800 screen"
    fi
    stop_editor
fi
unset QT_SCALE_FACTOR

if [[ $failures -ne 0 ]]; then
    exit 1
fi
echo "editor-reach: all checks passed"
