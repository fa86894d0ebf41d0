#!/usr/bin/env bash
# Under Wine: how long the practice window takes over a click, from the
# left-button message to its picture painted. Opens the window on a board of
# side-by-side pairs, clicks every pair away (select, then remove) at
# Pelmora's click points, and summarises the window's own timings
# (PELMORA_PRACTICE_TIMING makes it log a `took` line per click).
#   time_clicks.sh [BUILD_DIR]     (default build/mingw; run inside scripts/wine-env.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/mingw}
practice=$build/practice/win32/pelmora-practice.exe
driver=$build/practice/practice_driver.exe
work=$(mktemp -d)
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

# Row y: pairs of one type in columns 1-2, 3-4, ... 17-18; column 19 empty.
awk 'BEGIN { for (y = 1; y <= 11; y++) { line = ""; for (x = 1; x <= 19; x++) {
    t = x == 19 ? 0 : ((y * 9 + int((x - 1) / 2)) % 40) + 1; line = line (x > 1 ? " " : "") t }; print line } }' > pairs.txt
points=()
for y in $(seq 1 11); do
  for x in $(seq 1 2 17); do points+=($((31 * x - 2)) $((34 * y + 163)) $((31 * (x + 1) - 2)) $((34 * y + 163))); done
done

PELMORA_PRACTICE_TIMING=1 wine "$practice" --layout pairs.txt --log game.log --pos 0,0 --exit-when-cleared &
game=$!
wine "$driver" game.log "${points[@]}" >/dev/null
for _ in $(seq 1 250); do kill -0 "$game" 2>/dev/null || break; sleep 0.02; done
game=""
grep -q " cleared$" game.log || { echo "the board was not cleared"; tail -n 5 game.log; exit 1; }

# Per outcome: select draws one frame, remove takes two tiles and a frame away.
awk '$2 == "click" { outcome = $7 } $2 == "took" { n[outcome]++; t[outcome, n[outcome]] = $3 }
  function report(name,    i, j, k, v, sorted) {
    k = n[name]; for (i = 1; i <= k; i++) sorted[i] = t[name, i]
    for (i = 2; i <= k; i++) { v = sorted[i]; for (j = i - 1; j >= 1 && sorted[j] > v; j--) sorted[j + 1] = sorted[j]; sorted[j + 1] = v }
    printf "%-7s %3d clicks: median %.3f ms, 90th percentile %.3f ms, max %.3f ms\n", name, k,
      k % 2 ? sorted[(k + 1) / 2] : (sorted[k / 2] + sorted[k / 2 + 1]) / 2, sorted[int(k * 0.9 + 0.5)], sorted[k]
  }
  END { report("select"); report("remove") }' game.log
