# shellcheck shell=bash disable=SC2154  # check, build, scripts and scratch come from the sourcing script
# What the checks of tarsoq.exe under Wine share, sourced by each: the build's virtual display, the editor
# started from another folder as a file manager starts it, and waiting for its windows and files.
# The sourcing script sets `check` (its name, for messages), `build` (the Windows build folder), `scripts`
# (the repository's scripts/) and `scratch` (a folder of its own in the build) first.

# The absolute form of the file `path`, which must exist.
absolute_file() {
  printf '%s/%s' "$(cd "$(dirname "$1")" && pwd)" "$(basename "$1")"
}

# Empties `scratch` and puts a copy of the workspace `folder` in it, as $scratch/workspace.
fresh_scratch_with() {
  rm -rf "$scratch"
  mkdir -p "$scratch"
  cp -r "$1" "$scratch/workspace"
}

fail() {
  echo "$check: $*" >&2
  exit 1
}

# The Windows form of a path of this machine: Wine's drive Z: is its root.
windows_path() {
  printf 'Z:%s' "${1//\//\\}"
}

# Starts (or finds) the build's virtual display and sets DISPLAY to it.
start_display() {
  bash "$scripts/wine-display" start "$build"
  read -r DISPLAY _ <"$build/wine-display"
  export DISPLAY
}

# Starts EXE with the arguments that follow from $scratch/elsewhere; sets `editor` to its process, which
# ends with the check.
start_editor() {
  mkdir -p "$scratch/elsewhere"
  (cd "$scratch/elsewhere" && exec "$scripts/wine-run" "$build" "$@") >"$scratch/editor.log" 2>&1 &
  editor=$!
  trap 'kill "$editor" 2>/dev/null || true' EXIT
}

# Waits up to 20 s for a window whose name matches `pattern`; prints its id.
wait_for_window() {
  local found
  for _ in $(seq 200); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    if [[ -n "$found" ]]; then
      echo "$found"
      return 0
    fi
    kill -0 "$editor" 2>/dev/null || fail "the editor ended early: $(cat "$scratch/editor.log")"
    sleep 0.1
  done
  fail "no window named \"$1\" appeared"
}

# Waits up to 10 s for `file`'s inode to differ from `inode` (the safe writer puts a new file in place).
wait_for_new_file() {
  for _ in $(seq 100); do
    [[ -f "$1" && "$(stat -c %i "$1")" != "$2" ]] && return 0
    sleep 0.1
  done
  fail "$1 was not written"
}

# Presses Escape and waits up to 10 s for the editor to end, which it must with status 0.
end_editor_with_escape() {
  xdotool key --clearmodifiers Escape
  for _ in $(seq 100); do
    kill -0 "$editor" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$editor" 2>/dev/null && fail "Escape did not end the editor"
  trap - EXIT
  wait "$editor" || fail "the editor ended with status $?"
}
