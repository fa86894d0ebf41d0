#!/usr/bin/env bash
# Under Wine: the practice window's picture, on the screen and as
# PrintWindow gets it, is exactly what --save-bmp writes for the same board,
# before and after a pair is removed.
#   window_picture.sh MODE PRACTICE_EXE PICTURE_DRIVER_EXE LAYOUT
# MODE print:     PrintWindow and the screen match before any click and right
#                 after the first pair of the two-pair layout goes. The driver
#                 runs the game in its own process: Wine carries WM_PRINT to
#                 no other process.
# MODE lingering: the game in a process of its own, as Pelmora meets it, with
#                 --remove-delay, --drop-click and --shuffle-after: the removed
#                 pair stays drawn, then vanishes by itself; a dropped click
#                 changes nothing; the log tells all of it.
set -euo pipefail
mode=$1 practice=$2 driver=$3 layout=$4
source "$(dirname "${BASH_SOURCE[0]}")/scratch_folder.sh" "$layout"
fail() { echo "FAIL: $*"; [ -f game.log ] && cat game.log; exit 1; }

# The board as it should look before any click, and once (1,1) and (3,1),
# the first pair, are gone.
awk 'NR == 1 { $1 = 0; $3 = 0 } { print }' layout.txt > after.txt
awk '{ for (x = 1; x <= NF; x++) $x = 0; print }' layout.txt > empty.txt
wine "$practice" --layout layout.txt --save-bmp before.bmp
wine "$practice" --layout after.txt --save-bmp after.bmp
wine "$practice" --layout empty.txt --save-bmp empty.bmp

case $mode in
  print)
    wine "$driver" game.log print before.bmp screen before.bmp \
      click 29 197 click 91 197 print after.bmp screen after.bmp \
      click 60 197 click 587 537 \
      --host --layout layout.txt --log game.log --pos 40,30 --exit-when-cleared || fail "the pictures differ"
    ;;
  lingering)
    wine "$practice" --layout layout.txt --log game.log --pos 40,30 --exit-when-cleared \
      --remove-delay 1500 --drop-click 3 --shuffle-after 1 &
    game=$!
    # Clicks 1 and 2 remove the first pair, which lingers; click 3 is
    # dropped, so (2,1) takes clicks 4 and 5 (select, then remove with (19,11)).
    # The last pair lingers too: the window closes only once it has gone.
    wine "$driver" game.log click 29 197 click 91 197 screen-not after.bmp \
      screen-within 5000 after.bmp \
      click 60 197 click 60 197 click 587 537 screen-not empty.bmp || fail "the lingering pair did not go as it should"
    ;;
  *) fail "unknown mode $mode" ;;
esac

if [ -n "$game" ]; then
  for _ in $(seq 1 500); do kill -0 "$game" 2>/dev/null || break; sleep 0.02; done
  kill -0 "$game" 2>/dev/null && fail "the window did not close when cleared"
  wait "$game" || fail "the game exited with $?"
  game=""
fi
cat game.log

events=$(awk '$2 == "click" { printf "%s ", $7 } $2 == "drop" || $2 == "shuffle" || $2 == "cleared" { printf "%s ", $2 }' game.log)
case $mode in
  print) want="select remove select remove cleared " ;;
  lingering) want="select remove shuffle drop select remove cleared " ;;
esac
[ "$events" = "$want" ] || fail "logged '$events', expected '$want'"
echo "window_picture $mode: passed"
