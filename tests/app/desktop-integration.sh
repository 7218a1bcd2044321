#!/usr/bin/env bash
# The installed desktop entry is valid, opens files and sits among the games, an installed system knows the
# mission file type and shows it with its own document icon, and the metainfo is valid with no placeholder
# address: installs the build into a scratch prefix, validates the entry and the metainfo, builds the MIME
# database there and asks what type a mission file has and which icon it gets.
# Usage: desktop-integration.sh BUILD_DIR SAMPLE.mpk
set -uo pipefail

build="$1"
sample="$2"
# shellcheck source=tests/support/checks.sh
source "$(dirname "$0")/../support/checks.sh"
prefix="$scratch"

cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
entry="$prefix/share/applications/tarsoq.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
grep -qx 'Exec=tarsoq %f' "$entry" || fail "the entry does not open files"
grep -qx 'MimeType=application/x-velkora-mission;' "$entry" || fail "the entry names no mission file type"
grep -qx 'Categories=Game;' "$entry" || fail "the entry is not among the games: $(grep Categories "$entry")"

metainfo=("$prefix"/share/metainfo/*.metainfo.xml)
appstreamcli validate --pedantic --no-net "${metainfo[0]}" >/dev/null || fail "appstreamcli rejects the metainfo"
if grep -n 'example\.\(org\|com\)' "${metainfo[0]}"; then fail "the metainfo names a placeholder address"; fi

update-mime-database "$prefix/share/mime" || fail "update-mime-database failed"
cp "$sample" "$prefix/ridge.mpk"
type="$(XDG_DATA_HOME="$prefix/share" XDG_DATA_DIRS="$prefix/share:/usr/share" xdg-mime query filetype \
    "$prefix/ridge.mpk")"
[[ "$type" == "application/x-velkora-mission" ]] || fail "xdg-mime names the type of a mission file: $type"
grep -qx 'application/x-velkora-mission:application-x-velkora-mission' "$prefix/share/mime/icons" ||
    fail "the MIME database gives the mission file type no icon of its own"
# A PNG begins with its signature; its width and height are the big-endian words at bytes 16 and 20.
png_size() {
    local words
    [[ "$(od -An -tx1 -N8 "$1" 2>/dev/null | tr -d ' ')" == 89504e470d0a1a0a ]] || return 0
    read -r -a words < <(od -An -tu4 --endian=big -j16 -N8 "$1")
    echo "${words[0]}x${words[1]}"
}
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/mimetypes/application-x-velkora-mission.png"
    [[ "$(png_size "$icon")" == "${size}x${size}" ]] || fail "no $size-pixel PNG of the mission file icon at $icon"
done

finish "desktop integration: all checks passed"
