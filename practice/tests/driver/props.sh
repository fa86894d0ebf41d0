#!/usr/bin/env bash
# Under Wine: the contest's props on the two-pair layout. Right after the
# first pair the game drops a new pair, turns its tiles face-down and dims
# the board; the driver removes the second pair through the backs and then
# the new one, at the cells the log gave it, and the window closes.
#   props.sh PRACTICE_EXE DRIVER_EXE LAYOUT
set -euo pipefail
practice=$1 driver=$2 layout=$3
source "$(dirname "${BASH_SOURCE[0]}")/scratch_folder.sh" "$layout"
fail() { echo "FAIL: $*"; [ -f game.log ] && cat game.log; exit 1; }

wine "$practice" --layout layout.txt --log game.log --pos 40,30 --exit-when-cleared --add-after 1 --add-pairs 1 \
    --face-down-after 1 --face-down-ms 30000 --dim-after 1 --dim-ms 30000 &
game=$!
# The first pair, then the second one under the backs.
wine "$driver" game.log 29 197 91 197 60 197 587 537 || fail "the clicks on the dealt pairs"
read -r ax ay bx by < <(awk '$2 == "add" { print $3, $4, $5, $6 }' game.log)
[ -n "${by:-}" ] || fail "no pair was added"
wine "$driver" game.log $((31 * ax - 4)) $((35 * ay + 165)) $((31 * bx - 4)) $((35 * by + 165)) ||
    fail "the clicks on the new pair"

for _ in $(seq 1 500); do kill -0 "$game" 2>/dev/null || break; sleep 0.02; done
kill -0 "$game" 2>/dev/null && fail "the window did not close once the new pair was removed"
wait "$game" || fail "the game exited with $?"
game=""
cat game.log

events=$(awk '$2 == "click" { printf "%s ", $7 } $2 != "click" && $2 != "window" { printf "%s ", $2 }' game.log)
want="deal select remove add facedown dim select remove select remove cleared faceup undim "
[ "$events" = "$want" ] || fail "logged '$events', expected '$want'"
echo "props: passed"
