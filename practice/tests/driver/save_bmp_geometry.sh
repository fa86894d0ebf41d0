#!/usr/bin/env bash
# Under Wine: --seed 7 --save-bmp writes an 800 x 600 BMP whose tiles sit at
# the board geometry: the one empty cell is a single colour, the gaps around
# tiles show the background, and tiles start exactly at their corners.
#   save_bmp_geometry.sh PRACTICE_EXE
set -euo pipefail
practice=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }

wine "$practice" --seed 7 --save-bmp board.bmp
wine "$practice" --seed 7 --print-layout | tr -d '\r' > layout.txt
[ "$(stat -c %s board.bmp)" -eq $((54 + 800 * 600 * 4)) ] || fail "unexpected file size $(stat -c %s board.bmp)"

u32() { od -An -tu4 -j "$1" -N4 board.bmp | tr -d ' '; }
[ "$(head -c 2 board.bmp)" = BM ] || fail "not a BMP"
[ "$(u32 18)" -eq 800 ] && [ "$(u32 22)" -eq 600 ] || fail "not 800 x 600"
[ "$(od -An -tu2 -j 28 -N2 board.bmp | tr -d ' ')" -eq 32 ] || fail "not 32 bits per pixel"

# Rows are stored bottom-up.
pixel() { od -An -tx4 -j $((54 + ((599 - $2) * 800 + $1) * 4)) -N4 board.bmp | tr -d ' '; }
row() { od -An -v -tx4 -w$(($3 * 4)) -j $((54 + ((599 - $2) * 800 + $1) * 4)) -N$(($3 * 4)) board.bmp; }

background=00284a6e
read -r ex ey < <(awk '{ for (x = 1; x <= NF; x++) if ($x == 0) print x, NR }' layout.txt)
[ -n "${ex:-}" ] || fail "the deal has no empty cell"
left=$((14 + 31 * (ex - 1))) top=$((185 + 35 * (ey - 1)))
empty=$(pixel "$left" "$top")
[ "$empty" != "$background" ] || fail "the empty cell shows the background"
for y in $(seq "$top" $((top + 30))); do
  [ "$(row "$left" "$y" 27 | tr ' ' '\n' | grep -v '^$' | sort -u)" = "$empty" ] || fail "empty cell ($ex,$ey) not uniform in row $y"
done

for cell in "1 1" "19 1" "1 11" "19 11" "10 6"; do
  read -r x y <<<"$cell"
  [ "$x" = "$ex" ] && [ "$y" = "$ey" ] && continue
  left=$((14 + 31 * (x - 1))) top=$((185 + 35 * (y - 1)))
  [ "$(pixel $((left - 1)) "$top")" = "$background" ] || fail "no gap left of ($x,$y)"
  [ "$(pixel "$left" $((top - 1)))" = "$background" ] || fail "no gap above ($x,$y)"
  [ "$(pixel $((left + 27)) $((top + 30)))" = "$background" ] || fail "no gap right of ($x,$y)"
  [ "$(pixel $((left + 26)) $((top + 31)))" = "$background" ] || fail "no gap below ($x,$y)"
  [ "$(pixel "$left" "$top")" != "$background" ] || fail "tile ($x,$y) does not start at ($left,$top)"
  [ "$(pixel $((left + 26)) $((top + 30)))" != "$background" ] || fail "tile ($x,$y) does not reach 27 x 31"
done
echo "board.bmp: 800 x 600, empty cell ($ex,$ey) uniform, tiles at the geometry"
