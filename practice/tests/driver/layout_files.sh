#!/usr/bin/env bash
# Under Wine: layout files as Windows editors save them load, and a file with
# bad bytes gives one whole, printable error line with exit code 2.
#   layout_files.sh PRACTICE_EXE LAYOUT
set -euo pipefail
practice=$1 layout=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

# A UTF-8 byte-order mark and CR-LF line ends, as Notepad writes them.
{ printf '\357\273\277'; sed 's/$/\r/' "$layout"; } > bom.txt
wine "$practice" --layout bom.txt --print-layout | tr -d '\r' > printed.txt || fail "the file with a byte-order mark did not load"
diff -b printed.txt "$layout" >/dev/null || fail "the board read differs: $(cat printed.txt)"

# A NUL byte in row 3: the message must go on past it. (Not "nul.txt":
# Windows takes that name for its NUL device.)
{ head -n 2 "$layout"; printf '0 0 \000 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\n'; tail -n 8 "$layout"; } > bad-bytes.txt
status=0
wine "$practice" --layout bad-bytes.txt 2> error.txt || status=$?
[ "$status" = 2 ] || fail "exit code $status, expected 2"
want='pelmora-practice: layout file "bad-bytes.txt": line 3: "\x00" is not a number'
[ "$(tr -d '\r' < error.txt)" = "$want" ] || fail "error line: $(od -c error.txt | head -n 5)"
echo "layout files: the byte-order mark is skipped; the NUL byte shows as \\x00 in one whole line"
