#!/usr/bin/env bash
# Watch Pelmora play: installs what is missing (Debian 12), builds the Windows
# programs, opens the practice game and Pelmora under Wine, ticks
# "一局完自动停止消除", picks the fastest speed and presses F4. On a desktop
# the programs show on your display; without one (or with PELMORA_XVFB=1)
# they run in a private Xvfb. Halfway it stops Pelmora with F4 for a
# screenshot (build/demo-screenshot.png) and starts it again. When the board
# is cleared, or Pelmora stops by itself because no removable pair is left,
# it prints how the game went.
#   PELMORA_DEMO_SEED    the deal (default 1)
#   PELMORA_BUILD_DIR    a mingw build to use instead of building build/mingw
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/deps.sh
build=${PELMORA_BUILD_DIR:-build/mingw}
[ -n "${PELMORA_BUILD_DIR:-}" ] || cmake --preset mingw >/dev/null
cmake --build "$build" -j "$(nproc)" --target pelmora pelmora-practice pelmora_e2e_driver
build=$(cd "$build" && pwd)
driver=$build/tests/e2e/pelmora_e2e_driver.exe
work=$build/demo
log=$work/practice.log
shot=$root/build/demo-screenshot.png
mkdir -p "$work"
rm -f "$log"

source scripts/wine-env.sh
started_pids=()
finish() {
    local pid
    for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap 'finish; pelmora_wine_down' EXIT

drive() { wine "$driver" "$@" | tr -d '\r'; }
clicks_logged() { grep -c ' click ' "$log" 2>/dev/null || true; }

echo "== opening the practice game (seed ${PELMORA_DEMO_SEED:-1}) and Pelmora"
wine "$build/practice/win32/pelmora-practice.exe" --seed "${PELMORA_DEMO_SEED:-1}" --log "$(winepath -w "$log")" \
    >"$work/practice.out" 2>&1 &
started_pids+=($!)
read -r left top < <(drive wait-game 30000)
until grep -q ' window ' "$log" 2>/dev/null; do sleep 0.05; done  # shown: moves are logged from now on
wine "$build/src/platform/win32/pelmora.exe" >"$work/pelmora.out" 2>&1 &
started_pids+=($!)
drive wait-pelmora 30000
drive tick-stop-at-end
drive fastest
sleep 1

# The game logs its place when it moves: one pixel to the right puts its log
# times and the F4 helper's on one clock.
read -r before after < <(drive move-game $((left + 1)) "$top")
left=$((left + 1))
sleep 0.5
echo "== pressing F4"
pressed=$(drive press-f4)

# Halfway, F4 stops Pelmora for a screenshot: at full speed the game has no
# time to redraw between clicks. The next F4 captures the board as it now
# stands and goes on from there.
deadline=$((SECONDS + 60))
until [ "$(clicks_logged)" -ge 100 ] || grep -q ' cleared$' "$log" || [ $SECONDS -ge $deadline ]; do sleep 0.02; done
if ! grep -q ' cleared$' "$log"; then
    echo "== F4: stop for a screenshot"
    drive press-f4 >/dev/null
    drive wait-title stopped 10000 >/dev/null
    sleep 1.5
    import -window root -crop 920x700+0+0 +repage "$shot" 2>/dev/null || echo "(no screenshot: ImageMagick's import failed)"
    echo "== F4: go on"
    drive press-f4 >/dev/null
    sleep 0.5
fi

# Pelmora stops by itself at the first tick that finds no pair: right after
# the last pair, or earlier when the deal leaves no removable pair.
drive wait-title stopped 60000 >/dev/null 2>&1 || echo "Pelmora did not stop within a minute"
# The game may still be working through clicks queued while it redrew: wait
# until it has cleared the board or handled nothing for a second.
lines=0
until grep -q ' cleared$' "$log"; do
    now=$(wc -l <"$log")
    [ "$now" != "$lines" ] || break
    lines=$now
    sleep 1
done

figures=$(awk -v left="$left" -v top="$top" -v partner_floor=0 -f tests/e2e/check_play_log.awk "$log" 2>"$work/rules.txt") ||
    { echo "Warning: the game's log shows clicks that break the rules:"; head -n 5 "$work/rules.txt"; }
window_ms=$(awk -v l="$left" -v t="$top" '$2 == "window" && $3 == l && $4 == t { print $1; exit }' "$log")
# The longest time between two clicks is the screenshot pause.
pause=$(awk '$2 == "click" { if (seen && $1 - last > longest) longest = $1 - last; last = $1; seen = 1 } END { print longest + 0 }' "$log")
awk -v figures="$figures" -v pause="$pause" -v w="$window_ms" -v b="$before" -v a="$after" -v p="$pressed" -v cleared="$(grep -c ' cleared$' "$log" || true)" 'BEGIN {
    n = split(figures, f, " "); for (i = 1; i < n; i += 2) v[f[i]] = f[i + 1]
    print ""
    printf "board            %s\n", (cleared > 0 ? "cleared" : "not cleared: no removable pair left for Pelmora")
    printf "pairs removed    %d\n", v["pairs"]
    printf "tiles left       %d\n", v["tiles_left"]
    printf "total time       %.0f ms (first click to last, without the screenshot pause)\n", v["last_click"] - v["first_click"] - pause
    printf "median per pair  %.3f ms (between the starts of consecutive pairs)\n", v["median_pair_gap"]
    if (w != "") printf "F4 to 1st click  %.1f ms\n", v["first_click"] - (w + p - (b + a) / 2)
}'
[ -f "$shot" ] && echo "screenshot       $shot"
