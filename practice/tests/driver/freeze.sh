#!/usr/bin/env bash
# Under Wine: a game that freezes holds the clicks that come meanwhile and
# handles every one of them, in order, once it thaws. The driver sends the
# five clicks of the two-pair layout (and a miss among them) 80 ms apart
# without waiting for the game, as Pelmora does while the game answers
# nothing; the game freezes for 1 s after the first click, after the second
# and after the last.
#   freeze.sh PRACTICE_EXE DRIVER_EXE LAYOUT
set -euo pipefail
practice=$1 driver=$2 layout=$3
source "$(dirname "${BASH_SOURCE[0]}")/scratch_folder.sh" "$layout"
fail() { echo "FAIL: $*"; [ -f game.log ] && cat game.log; exit 1; }

wine "$practice" --layout layout.txt --log game.log --pos 40,30 --exit-when-cleared \
  --freeze-after 1 --freeze-after 5 --freeze-after 2 --freeze-ms 1000 &
game=$!
wine "$driver" game.log --burst 80 29 197 91 197 60 197 400 400 587 537 || fail "the clicks were not all logged"
for _ in $(seq 1 500); do kill -0 "$game" 2>/dev/null || break; sleep 0.02; done
kill -0 "$game" 2>/dev/null && fail "the window did not close when cleared"
wait "$game" || fail "the game exited with $?"
game=""
cat game.log

events=$(awk '$2 == "click" { printf "%s,%s,%s ", $3, $4, $7 } $2 != "click" && $2 != "deal" && $2 != "window" { printf "%s ", $2 }' game.log)
want="29,197,select freeze thaw 91,197,remove freeze thaw 60,197,select 400,400,miss 587,537,remove cleared freeze thaw "
[ "$events" = "$want" ] || fail "logged '$events', expected '$want'"
grep -Eq '^[0-9]+\.[0-9]{3} freeze 1000$' game.log || fail "no 'freeze 1000' line"
# Each freeze lasts its time, and the clicks sent meanwhile (all of them
# went out within 0.4 s of the first) are handled only after the thaw.
awk '$2 == "freeze" { f = $1 } $2 == "thaw" { if ($1 - f < 990) { print "a freeze of " $1 - f " ms"; bad++ }; t = $1 }
     $2 == "click" && n++ > 0 && $1 < t { print "a click handled during the freeze"; bad++ }
     END { exit bad > 0 }' game.log || fail "the freezes did not hold the clicks back"
echo "freeze: passed"
