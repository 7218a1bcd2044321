#!/usr/bin/env bash
# mpk on files and folders whose names are outside ASCII: verify of a folder that holds such a mission
# checks it as good, unpack into and pack from such a folder give the container back, and a packet file
# the manifest names outside ASCII (the manifest is UTF-8 JSON) is found. On Linux names are bytes; under
# Wine (mpk.exe) the program takes them in the ANSI code page and std::filesystem in UTF-16, and the two
# must meet.
# Usage: tests/mpk/names.sh MPK_BINARY SOURCE_DIR
set -uo pipefail

mpk=$1
samples=$2/examples/workspace/data/savegame
# The names below are UTF-8 on the Linux side: Wine reads file names and arguments in the Unix locale's
# encoding, so the locale is one of UTF-8 whatever the caller's.
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect_eq WHAT EXPECTED ACTUAL
expect_eq() {
  if [[ "$2" != "$3" ]]; then
    fail "$1: expected [$2], got [$3]"
  fi
}

mkdir missions
cp "$samples/ashfall_ridge.mpk" "missions/crête.mpk"
cp "$samples/saltmarsh_convoy.mpk" "missions/plain.mpk"

# verify DIR lists the folder itself and opens what it found.
out=$("$mpk" verify missions 2>&1)
expect_eq "verify of a folder with crête.mpk (exit)" 0 $?
expect_eq "verify of a folder with crête.mpk (report)" "2 files checked: 2 good, 0 failed" "$(tail -1 <<<"$out")"

# A mission named outside ASCII on the command line, into a folder named so.
"$mpk" verify "missions/crête.mpk" >/dev/null 2>&1
expect_eq "verify crête.mpk" 0 $?
"$mpk" unpack "missions/crête.mpk" "pâquets" >/dev/null 2>unpack.err
expect_eq "unpack into pâquets (exit)" 0 $?
[[ -s unpack.err ]] && fail "unpack into pâquets said: $(cat unpack.err)"
[[ -f "pâquets/manifest.json" && -f "pâquets/packet-0.bin" ]] || fail "unpack wrote no pâquets/manifest.json and packet-0.bin"
"$mpk" pack "pâquets" "packed.mpk" >/dev/null 2>&1
expect_eq "pack of pâquets (exit)" 0 $?
cmp -s packed.mpk "missions/crête.mpk" || fail "pack of pâquets does not give crête.mpk back"

# A packet file renamed outside ASCII, and the manifest's entry with it.
mv "pâquets/packet-0.bin" "pâquets/ê-0.bin"
sed -i 's/"packet-0\.bin"/"ê-0.bin"/' "pâquets/manifest.json"
grep -q '"ê-0.bin"' "pâquets/manifest.json" || fail "the manifest names no packet-0.bin to rename"
"$mpk" pack "pâquets" "renamed.mpk" >/dev/null 2>pack.err
expect_eq "pack of a manifest naming ê-0.bin (exit)" 0 $?
[[ -s pack.err ]] && fail "pack of a manifest naming ê-0.bin said: $(cat pack.err)"
cmp -s renamed.mpk "missions/crête.mpk" || fail "pack with ê-0.bin does not give crête.mpk back"

if ((failures > 0)); then
  echo "$failures checks of names outside ASCII failed" >&2
  exit 1
fi
echo "every check of names outside ASCII passed"
