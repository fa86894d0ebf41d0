#!/usr/bin/env bash
# Under Wine: two rounds of the two-pair layout in one window. The driver
# clears the first board and clicks once while the panel shows; once the
# second board is dealt it clears that one too, and the window closes.
#   rounds.sh PRACTICE_EXE DRIVER_EXE LAYOUT
set -euo pipefail
practice=$1 driver=$2 layout=$3
source "$(dirname "${BASH_SOURCE[0]}")/scratch_folder.sh" "$layout"
fail() { echo "FAIL: $*"; [ -f game.log ] && cat game.log; exit 1; }
deals() { grep -c ' deal ' game.log || true; }

# The panel shows 2 s: long enough that the click right after the clearing
# one surely lands on it, even on a loaded machine.
wine "$practice" --layout layout.txt --log game.log --pos 40,30 --exit-when-cleared --rounds 2 --interlude 2000 &
game=$!
# The pairs as in click_removes_pair.sh, then a click on (1,1) under the panel.
wine "$driver" game.log 29 197 91 197 60 197 587 537 29 197 || fail "the first round's clicks"
for _ in $(seq 1 500); do [ "$(deals)" -ge 2 ] && break; sleep 0.02; done
[ "$(deals)" -ge 2 ] || fail "no second deal"
wine "$driver" game.log 29 197 91 197 60 197 587 537 || fail "the second round's clicks"

for _ in $(seq 1 500); do kill -0 "$game" 2>/dev/null || break; sleep 0.02; done
kill -0 "$game" 2>/dev/null && fail "the window did not close after the last round"
wait "$game" || fail "the game exited with $?"
game=""
cat game.log

[ "$(grep -Ec '^[0-9]+\.[0-9]{3} deal 2 2 layout\.txt$' game.log)" = 2 ] || fail "not two deal lines for the layout"
events=$(awk '$2 == "click" { printf "%s ", $7 } $2 == "deal" || $2 == "cleared" { printf "%s ", $2 }' game.log)
want="deal select remove select remove cleared interlude deal select remove select remove cleared "
[ "$events" = "$want" ] || fail "logged '$events', expected '$want'"
grep -Eq '^[0-9.]+ click 29 197 - - interlude$' game.log || fail "the click on the panel names no cell"
# The second deal comes the interlude after the clearing click.
awk '$2 == "cleared" && !t { t = $1 } $2 == "deal" { d = $1 } END { exit !(d - t >= 1990) }' game.log || fail "the panel did not show its time"
echo "rounds: passed"
