#!/usr/bin/env bash
# The installed desktop entry is valid and opens files, and an installed system knows the mission file type:
# installs the build into a scratch prefix, validates the entry, builds the MIME database there and asks
# what type a mission file has.
# Usage: desktop-integration.sh BUILD_DIR SAMPLE.mpk
set -uo pipefail

build="$1"
sample="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
entry="$prefix/share/applications/tarsoq.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
grep -qx 'Exec=tarsoq %f' "$entry" || fail "the entry does not open files"
grep -qx 'MimeType=application/x-velkora-mission;' "$entry" || fail "the entry names no mission file type"

update-mime-database "$prefix/share/mime" || fail "update-mime-database failed"
cp "$sample" "$prefix/ridge.mpk"
type="$(XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share:/usr/share" xdg-mime query filetype \
    "$prefix/ridge.mpk")"
[[ "$type" == "application/x-velkora-mission" ]] || fail "xdg-mime names the type of a mission file: $type"

if [[ $failures -ne 0 ]]; then
    exit 1
fi
echo "desktop integration: all checks passed"
