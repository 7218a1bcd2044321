#!/usr/bin/env bash
# mpk in shell pipelines: "-" reads standard input, "-o -" writes standard output, and what is no file to
# read (a named pipe given by name, a terminal on standard input, more than 512 MiB) gives a clear error
# instead of a container status or a hang.
# It also runs the hooks of .pre-commit-hooks.yaml as the pre-commit framework would: their entry and args
# with the files their pattern selects.
# Usage: tests/mpk/pipes.sh MPK_BINARY SOURCE_DIR
set -uo pipefail

mpk=$1
data=$2/tests/data/mpk
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp -r "$data/game" game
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

"$mpk" build --catalogues game -o desert.mpk "$data/json/desert.json" >/dev/null || fail "build of desert.json"

# cat f | mpk verify -
out=$(cat desert.mpk | "$mpk" verify -)
expect_eq "cat | verify - (exit)" 0 $?
expect_eq "cat | verify - (report)" "1 file checked: 1 good, 0 failed" "$out"

# mpk build -o - | mpk show -: the mission built into the pipe is the one show reads from it.
shown=$("$mpk" build --catalogues game -o - "$data/json/desert.json" 2>build.err | "$mpk" show --catalogues game -)
expect_eq "build -o - | show - (exit)" 0 $?
expect_eq "build -o - | show - (first line)" "-" "$(head -1 <<<"$shown")"
expect_eq "build -o - | show - (mission name)" "  mission name     Desert Run" "$(sed -n 5p <<<"$shown")"
expect_eq "build -o - (report on the error stream)" "mpk: -: built from $data/json/desert.json, 3 pilots drawn" \
  "$(cat build.err)"

# mpk show --json f | mpk build --catalogues DIR -o - - | cmp - f
"$mpk" show --json desert.mpk | "$mpk" build --catalogues game -o - - 2>/dev/null | cmp - desert.mpk
expect_eq "show --json | build -o - - | cmp" 0 $?

# pack -o -: a folder unpack wrote, packed into a pipe, gives the container back.
"$mpk" unpack desert.mpk packets >/dev/null
"$mpk" pack packets - 2>/dev/null | cmp - desert.mpk
expect_eq "pack DIR - | cmp" 0 $?

# diff with standard input as one side.
"$mpk" diff - desert.mpk <desert.mpk
expect_eq "diff - f (same)" 0 $?

# A named pipe given by name is refused without waiting for a writer.
mkfifo fifo.mpk
err=$(timeout 20 "$mpk" info fifo.mpk 2>&1 >/dev/null)
expect_eq "info fifo (exit)" 1 $?
expect_eq "info fifo (message)" "mpk: fifo.mpk: is a named pipe, not a regular file (give - to read standard input)" "$err"
# A pipe reached through /dev/stdin is a named pipe too, not a damaged container.
out=$(cat desert.mpk | timeout 20 "$mpk" verify /dev/stdin)
expect_eq "cat | verify /dev/stdin (exit)" 1 $?
expect_eq "cat | verify /dev/stdin (report)" "/dev/stdin: is a named pipe, not a regular file (give - to read standard input)" \
  "$(head -1 <<<"$out")"

# A terminal on standard input.
if command -v script >/dev/null; then
  out=$(script -qec "$mpk show -" /dev/null </dev/null | tr -d '\r')
  expect_eq "show - on a terminal" "mpk: -: standard input is a terminal: pipe a file into mpk, or name the file" "$out"
else
  echo "skipped: the terminal case needs script(1)" >&2
fi

# More than 512 MiB on standard input is refused once the limit is passed.
out=$(head -c $((512 * 1024 * 1024 + 1)) /dev/zero | "$mpk" verify - 2>&1)
expect_eq "512 MiB + 1 on standard input (exit)" 1 $?
expect_eq "512 MiB + 1 on standard input (report)" \
  "-: standard input holds more than 536870912 bytes, more than a mission file of mpk can come from standard input; name the file instead" \
  "$(head -1 <<<"$out")"

# The hooks, each run on a good and a damaged mission with mpk on the PATH, in a folder whose data/ostrel/
# holds the catalogues (the default game folder of the catalogue hook).
hooks=$2/.pre-commit-hooks.yaml
cp -r game/data data
cp desert.mpk damaged.MPK && printf 'X' | dd of=damaged.MPK bs=1 seek=200 conv=notrunc status=none
touch notes.txt
PATH=$(dirname "$mpk"):$PATH
export PATH
ids=$(sed -n 's/^- id: //p' "$hooks")
expect_eq "hook ids" "mpk-verify mpk-verify-catalogues" "$(echo $ids)"
for id in $ids; do
  block=$(sed -n "/^- id: $id\$/,/^- id:/p" "$hooks")
  entry=$(sed -n 's/^  entry: //p' <<<"$block")
  args=$(sed -n 's/^  args: \[\(.*\)\]$/\1/p' <<<"$block" | tr -d ',')
  pattern=$(sed -n "s/^  files: '\(.*\)'\$/\1/p" <<<"$block")
  selected=()
  for file in desert.mpk damaged.MPK notes.txt; do
    [[ $file =~ $pattern ]] && selected+=("$file")
  done
  expect_eq "$id selects" "desert.mpk damaged.MPK" "${selected[*]}"
  $entry $args desert.mpk >/dev/null
  expect_eq "$id on a good file" 0 $?
  out=$($entry $args "${selected[@]}")
  expect_eq "$id on a damaged file (exit)" 1 $?
  report="$(head -1 <<<"$out")"
  if [[ $report != "damaged.MPK: the checksum does not match (stored 0x"*", computed 0x"*"), so the file is damaged: status 0xBADF0004 (BadPacketFile)" ]]; then
    expect_eq "$id on a damaged file (report)" "damaged.MPK: the checksum does not match (...): status 0xBADF0004 (BadPacketFile)" "$report"
  fi
done

if ((failures > 0)); then
  echo "$failures pipe checks failed" >&2
  exit 1
fi
echo "every pipe check passed"
