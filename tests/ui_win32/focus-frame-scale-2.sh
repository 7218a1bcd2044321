#!/usr/bin/env bash
# The focus frame at a scale factor of 2, under Wine: the frame's tests of the native backend (FocusFrameTest)
# run in a Wine prefix and on a virtual display of their own at 192 DPI (the prefix's HKCU\Control
# Panel\Desktop LogPixels, which Wine reads when a program starts), where the band, its strokes and the
# pixels on the screen must have twice their widths at 96 DPI. The tests check first that the window's DPI
# is the one asked for (TARSOQ_EXPECTED_DPI), so a run that fell back to 96 fails.
# Usage: focus-frame-scale-2.sh BUILD_DIR UI_WIN32_TESTS_EXE
set -euo pipefail
# shellcheck source=tests/ui_win32/tarsoq-exe-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/tarsoq-exe-session.sh"

if [[ $# -ne 2 ]]; then
  echo "usage: focus-frame-scale-2.sh BUILD_DIR UI_WIN32_TESTS_EXE" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
tests="$(absolute_file "$2")"
scripts=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../scripts" && pwd)

# A session of its own: the DPI is the prefix's, and the build's other window tests run at 96 DPI. The
# prefix is kept from run to run (making one takes a while).
check=focus-frame-scale-2
build="$build/focus-frame-scale-2"
scratch="$build"
stop_session() {
  bash "$scripts/wine-display" stop "$build" || true
  bash "$scripts/wine-session" stop "$build" || true
}
trap stop_session EXIT

mkdir -p "$build"
bash "$scripts/wine-display" stop "$build" || true
# Wine's desktop starts on the display of the first program with windows: none before the tests.
unset DISPLAY
bash "$scripts/wine-session" start "$build" >/dev/null
"$scripts/wine-run" "$build" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f \
  </dev/null >/dev/null 2>&1 || fail "could not set LogPixels to 192"
start_display
TARSOQ_EXPECTED_DPI=192 "$scripts/wine-run" "$build" "$tests" --gtest_filter='FocusFrameTest.*' \
  --gtest_brief=1 </dev/null || fail "the focus frame's tests failed at 192 DPI"
echo "$check: the focus frame's tests pass at 192 DPI"
