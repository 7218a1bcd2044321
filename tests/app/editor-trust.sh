#!/usr/bin/env bash
# The editor a designer can trust, tried from outside as a file manager starts it: the desktop entry runs
# `tarsoq FILE` from another folder, on a virtual X display, and the script drives the real window with keys.
#   1. a mission outside the remembered game folder (a download) saves back byte for byte;
#   2. without any game folder, Ctrl+S asks first, and the file stays as it was;
#   3. a damaged mission as the argument leaves the editor running, with a message window;
#   4. an edit followed by Escape brings a question, and the editor stays.
# Usage: editor-trust.sh TARSOQ WORKSPACE   (WORKSPACE: the sample game folder, examples/workspace)
set -uo pipefail

# ---- inside the virtual display ----
if [[ "${1:-}" == "--on-display" ]]; then
    tarsoq="$2"
    scratch="$3"
    failures=0
    fail() {
        echo "FAIL: $*" >&2
        failures=$((failures + 1))
    }
    readonly caption="Multiplayer Mission Utility"

    # Starts the editor as the desktop entry does (Exec=tarsoq %f) from folder $1 with the file $2 and
    # settings folder $3; sets `pid` and `window`.
    start() {
        (cd "$1" && HOME="$scratch/home" XDG_CONFIG_HOME="$3" QT_QPA_PLATFORM=xcb exec "$tarsoq" "$2") \
            >>"$scratch/out" 2>&1 &
        pid=$!
        window=""
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || return 1
            window="$(xdotool search --onlyvisible --name "^$caption" 2>/dev/null | head -1 || true)"
            [[ -n "$window" ]] && break
            sleep 0.1
        done
        [[ -n "$window" ]] || return 1
        sleep 0.5
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        sleep 0.3
    }
    # The message or question box of the editor (captioned with the program's name), waiting up to $1
    # tenths of a second for it, or nothing.
    box() {
        local found=""
        for _ in $(seq "${1:-100}"); do
            found="$(xdotool search --onlyvisible --name '^tarsoq$' 2>/dev/null | head -1 || true)"
            [[ -n "$found" ]] && break
            sleep 0.1
        done
        echo "$found"
    }
    # Whether the box is gone within 5 seconds.
    box_gone() {
        for _ in $(seq 50); do
            [[ -z "$(xdotool search --onlyvisible --name '^tarsoq$' 2>/dev/null | head -1 || true)" ]] && return 0
            sleep 0.1
        done
        return 1
    }
    key() {
        xdotool key --clearmodifiers "$@"
        sleep 0.5
    }
    stop() {
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    }

    # 1. The remembered game folder holds the catalogues; the mission lies in Downloads.
    mission="$scratch/home/Downloads/saltmarsh_convoy.mpk"
    if start "$scratch/home" "$mission" "$scratch/config"; then
        key ctrl+s
        [[ -z "$(box 10)" ]] || fail "1: a message or question came with the catalogues loaded"
        cmp -s "$mission" "$scratch/original.mpk" || fail "1: the Save did not write the mission back byte for byte"
        key Escape
        for _ in $(seq 100); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        if kill -0 "$pid" 2>/dev/null; then
            fail "1: Escape with nothing unsaved did not end the editor"
            stop
        else
            wait "$pid" || fail "1: the editor ended with status $?"
        fi
    else
        fail "1: the editor did not show its window"
    fi

    # 2. No game folder anywhere: nothing remembered, none above the file, none in the start folder.
    cp "$scratch/original.mpk" "$scratch/loose/saltmarsh_convoy.mpk"
    if start "$scratch/home" "$scratch/loose/saltmarsh_convoy.mpk" "$scratch/no-config"; then
        key ctrl+s
        question="$(box)"
        [[ -n "$question" ]] || fail "2: Ctrl+S without catalogues asked nothing"
        cmp -s "$scratch/loose/saltmarsh_convoy.mpk" "$scratch/original.mpk" ||
            fail "2: the file changed before the question was answered"
        key Escape
        box_gone || fail "2: Escape did not answer the question"
        cmp -s "$scratch/loose/saltmarsh_convoy.mpk" "$scratch/original.mpk" ||
            fail "2: the file changed after Cancel"
        kill -0 "$pid" 2>/dev/null || fail "2: the editor ended"
        stop
    else
        fail "2: the editor did not show its window"
    fi

    # 3. A damaged mission as the argument: the message comes as the editor starts, and once it is
    # answered the window is there with a new mission.
    head -c 100 "$scratch/original.mpk" >"$scratch/home/Downloads/damaged.mpk"
    (cd "$scratch/home" && HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" QT_QPA_PLATFORM=xcb \
        exec "$tarsoq" "$scratch/home/Downloads/damaged.mpk") >>"$scratch/out" 2>&1 &
    pid=$!
    message="$(box 100)"
    if [[ -n "$message" ]]; then
        kill -0 "$pid" 2>/dev/null || fail "3: the editor ended with its message"
        xdotool windowfocus --sync "$message" 2>/dev/null || true
        key Return
        window=""
        box_gone || fail "3: Return did not close the message"
        for _ in $(seq 50); do
            window="$(xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -1 || true)"
            [[ -n "$window" ]] && break
            sleep 0.1
        done
        [[ -n "$window" ]] || fail "3: no window with a new mission after the message"
        kill -0 "$pid" 2>/dev/null || fail "3: the editor ended after the message"
    else
        fail "3: no message window for the damaged file"
    fi
    stop

    # 4. An edit, then Escape: the question of unsaved changes, and Cancel keeps the editor.
    if start "$scratch/home" "$mission" "$scratch/config"; then
        key 5
        key Escape
        [[ -n "$(box)" ]] || fail "4: Escape after an edit asked nothing"
        kill -0 "$pid" 2>/dev/null || fail "4: Escape after an edit ended the editor"
        key Escape
        box_gone || fail "4: Escape did not answer the question"
        sleep 0.5
        kill -0 "$pid" 2>/dev/null || fail "4: Cancel ended the editor"
        stop
    else
        fail "4: the editor did not show its window"
    fi
    cmp -s "$mission" "$scratch/original.mpk" || fail "4: the file changed without a Save"

    exit $((failures == 0 ? 0 : 1))
fi

# ---- outside: a scratch home with a remembered game folder, the virtual display ----
tarsoq="$1"
workspace="$2"
for tool in xvfb-run xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "editor-trust: $tool is missing; run scripts/install-deps" >&2
        exit 1
    fi
done
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home/velkora" "$scratch/home/Downloads" "$scratch/config/tarsoq" "$scratch/no-config" \
    "$scratch/loose" "$scratch/run"
chmod 700 "$scratch/run"
cp -r "$workspace/." "$scratch/home/velkora/"
printf 'gameFolder=%s\n' "$scratch/home/velkora" >"$scratch/config/tarsoq/settings"
cp "$workspace/data/savegame/saltmarsh_convoy.mpk" "$scratch/home/Downloads/saltmarsh_convoy.mpk"
cp "$workspace/data/savegame/saltmarsh_convoy.mpk" "$scratch/original.mpk"

XDG_RUNTIME_DIR="$scratch/run" xvfb-run --auto-servernum --server-args="-screen 0 1280x800x24" \
    bash "$0" --on-display "$tarsoq" "$scratch"
status=$?
if [[ $status -ne 0 ]]; then
    echo "editor-trust: what the editor wrote:" >&2
    cat "$scratch/out" >&2
    exit 1
fi
echo "editor trust: all checks passed"
