#!/usr/bin/env bash
# Under Wine: the pictures that lie are on the screen, as another process
# sees the window, while the game answers every click as ever. Two games on
# the two-pair layout:
#   - blank from the opening until 1 s after the first click: the screen
#     shows exactly an empty board; then the board; after the first pair the
#     picture from before its clicks stays 1.5 s, through another click, and
#     then the board without the pair shows;
#   - every tile hidden from the opening: the screen shows exactly an empty
#     board, and a click on a hidden tile selects it; a ghost after the first
#     pair, on the cell the log names, is drawn and a click on it misses.
#   lies.sh PRACTICE_EXE PICTURE_DRIVER_EXE LAYOUT
set -euo pipefail
practice=$1 driver=$2 layout=$3
source "$(dirname "${BASH_SOURCE[0]}")/scratch_folder.sh" "$layout"
fail() { echo "FAIL: $*"; [ -f game.log ] && cat game.log; exit 1; }

awk 'NR == 1 { $1 = 0; $3 = 0 } { print }' layout.txt > after.txt
awk '{ for (x = 1; x <= NF; x++) $x = 0; print }' layout.txt > empty.txt
wine "$practice" --layout layout.txt --save-bmp before.bmp
wine "$practice" --layout after.txt --save-bmp after.bmp
wine "$practice" --layout empty.txt --save-bmp empty.bmp

closed() {
    for _ in $(seq 1 500); do kill -0 "$game" 2>/dev/null || break; sleep 0.02; done
    kill -0 "$game" 2>/dev/null && fail "the window did not close when cleared"
    wait "$game" || fail "the game exited with $?"
    game=""
    cat game.log
}

expect_events() {  # <events>
    local events
    events=$(awk '$2 == "click" { printf "%s ", $7 } $2 != "click" && $2 != "window" && $2 != "deal" { printf "%s ", $2 }' game.log)
    [ "$events" = "$1" ] || fail "logged '$events', expected '$1'"
}

wine "$practice" --layout layout.txt --log game.log --pos 40,30 --exit-when-cleared \
    --blank-after 0 --blank-ms 1000 --stale-after 1 --stale-ms 1500 &
game=$!
# The miss comes after the removal has been handled and painted, had the
# window painted it: the picture then is still the one from before.
wine "$driver" game.log screen empty.bmp click 29 197 click 29 197 screen-within 5000 before.bmp \
    click 29 197 click 91 197 click 400 400 screen before.bmp screen-within 5000 after.bmp \
    click 60 197 click 587 537 || fail "the blank and stale pictures were not what the screen showed"
closed
expect_events "blank select deselect unblank select remove stale miss unstale select remove cleared "
rm game.log

wine "$practice" --layout layout.txt --log game.log --pos 40,30 --exit-when-cleared \
    --hide-after 0 --hide-tiles 4 --hide-ms 800 --ghost-after 1 --ghost-tiles 1 --ghost-ms 30000 &
game=$!
wine "$driver" game.log screen empty.bmp click 29 197 click 91 197 || fail "the hidden tiles were not drawn empty"
sleep 1.5  # the hidden tiles show again
read -r gx gy < <(awk '$2 == "ghost" { print $3, $4 }' game.log)
[ -n "${gy:-}" ] || fail "no ghost was drawn"
wine "$driver" game.log screen-not after.bmp click $((31 * gx - 4)) $((35 * gy + 165)) click 60 197 click 587 537 ||
    fail "the ghost was not drawn"
closed
expect_events "hide select remove ghost unhide miss select remove cleared unghost "
echo "lies: passed"
