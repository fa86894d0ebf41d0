#!/usr/bin/env bash
# Under Wine: opens the practice window on a two-pair layout, clicks both
# pairs with synthesised input at Pelmora's click points, and expects the
# log to show each pair removed, the board cleared and the window closed.
#   click_removes_pair.sh PRACTICE_EXE DRIVER_EXE LAYOUT
set -euo pipefail
practice=$1 driver=$2 layout=$3
source "$(dirname "${BASH_SOURCE[0]}")/scratch_folder.sh" "$layout"
started=$(date +%s%N)

wine "$practice" --layout layout.txt --log game.log --pos 40,30 --exit-when-cleared &
game=$!
# (1,1) and (3,1) are type 5 with a type 7 tile between them: they join
# through row 2. Then (2,1) and (19,11), type 7, join over the emptied row 1.
wine "$driver" game.log 29 197 91 197 60 197 587 537

for _ in $(seq 1 500); do kill -0 "$game" 2>/dev/null || break; sleep 0.02; done
if kill -0 "$game" 2>/dev/null; then echo "FAIL: the window did not close when cleared"; cat game.log; exit 1; fi
wait "$game" || { echo "FAIL: the game exited with $?"; exit 1; }
game=""

cat game.log
fail() { echo "FAIL: $*"; exit 1; }
grep -Eq '^[0-9]+\.[0-9]{3} deal 2 2 layout\.txt$' game.log || fail "no deal line"
grep -Eq '^[0-9]+\.[0-9]{3} window 40 30$' game.log || fail "no window line at 40 30"
outcomes=$(awk '$2 == "click" { printf "%s,%s,%s,%s,%s ", $3, $4, $5, $6, $7 }' game.log)
[ "$outcomes" = "29,197,1,1,select 91,197,3,1,remove 60,197,2,1,select 587,537,19,11,remove " ] || fail "clicks logged as: $outcomes"
[ "$(tail -n 1 game.log | cut -d' ' -f2)" = cleared ] || fail "the last line is not 'cleared'"
echo "click test took $(( ($(date +%s%N) - started) / 1000000 )) ms"
