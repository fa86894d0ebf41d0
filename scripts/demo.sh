#!/usr/bin/env bash
# Watch Pelmora play: installs what is missing (Debian 12), builds the Windows
# programs, opens the practice game and Pelmora under Wine, ticks
# "一局完自动停止消除", picks the fastest speed and presses F4. On a desktop
# the programs show on your display; without one (or with PELMORA_XVFB=1)
# they run in a private Xvfb, with a small window manager (openbox) of its
# own so that the windows look as a player sees them. Halfway it stops
# Pelmora with F4 for screenshots (build/demo-screenshot.png and
# build/control-window.png) and starts it again. When the board is cleared,
# or Pelmora stops by itself because no removable pair is left, it prints how
# the game went.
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
control_shot=$root/build/control-window.png
# Pelmora's control window sits at 50,50 (about 265 x 147 with its frame):
# the game goes to its right, where nothing covers it.
game_pos=360,50
mkdir -p "$work"
rm -f "$log" "$shot" "$control_shot"

source scripts/wine-env.sh
started_pids=()
finish() {
    local pid
    for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap 'finish; pelmora_wine_down' EXIT

# A private Xvfb has no window manager: start one there (never on a desktop,
# which has its own), so that captions show their Chinese titles and real
# buttons. The test suite runs without one.
if [ "$PELMORA_PRIVATE_DISPLAY" = 1 ]; then
    openbox --config-file "$root/scripts/demo-openbox.xml" >"$work/openbox.out" 2>&1 &
    started_pids+=($!)
    for _ in $(seq 1 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
fi
# The control-window test lets Wine draw Pelmora's frame itself in this
# prefix; here the window manager draws it, as on a player's desktop.
wine reg delete 'HKCU\Software\Wine\AppDefaults\pelmora.exe\X11 Driver' /v Managed /f >/dev/null 2>&1 || true

# The control window with the frame the window manager drew around it.
shoot_control_window() {
    local id
    id=$(xdotool search --name "$1" 2>/dev/null | head -n 1)
    [ -n "$id" ] && import -window "$id" -frame "$control_shot" 2>/dev/null ||
        echo "(no screenshot of the control window)"
}

drive() { wine "$driver" "$@" | tr -d '\r'; }
clicks_logged() { grep -c ' click ' "$log" 2>/dev/null || true; }
# Waits until the game has logged nothing for half a second (at most $1 s).
wait_game_idle() {
    local lines=-1 now deadline=$((SECONDS + $1))
    while now=$(wc -l <"$log"); [ "$now" != "$lines" ] && [ $SECONDS -lt "$deadline" ]; do
        lines=$now
        sleep 0.5
    done
}

echo "== opening the practice game (seed ${PELMORA_DEMO_SEED:-1}) and Pelmora"
wine "$build/practice/win32/pelmora-practice.exe" --seed "${PELMORA_DEMO_SEED:-1}" --pos "$game_pos" \
    --log "$(winepath -w "$log")" >"$work/practice.out" 2>&1 &
started_pids+=($!)
read -r left top < <(drive wait-game 30000)
until grep -q ' window ' "$log" 2>/dev/null; do sleep 0.05; done  # shown: moves are logged from now on
rm -f "$build/src/win32/pelmora.ini"  # the window where the demo expects it
wine "$build/src/win32/pelmora.exe" >"$work/pelmora.out" 2>&1 &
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
# stands and goes on from there. Halfway is timed from the first click:
# Pelmora sends a pair every 11 to 20 ms however far a busy game lags
# behind in handling them, so the game's own count would come too late.
deadline=$((SECONDS + 60))
until [ "$(clicks_logged)" -ge 1 ] || [ $SECONDS -ge $deadline ]; do sleep 0.02; done
sleep 0.8
if ! grep -q ' cleared$' "$log"; then
    echo "== F4: stop for a screenshot"
    # Unless Pelmora has just stopped by itself: then F4 would start it.
    if drive state | grep -q '^title 已经开始自动点击'; then drive press-f4 >/dev/null; fi
    drive wait-title stopped 10000 >/dev/null
    # Pelmora can click faster than a busy game handles the clicks, and the
    # game repaints only once its queue is empty: wait for that, or the next
    # F4 would capture tiles that queued clicks are about to remove.
    wait_game_idle 30
    sleep 0.5
    import -window root -crop 1200x690+0+0 +repage "$shot" 2>/dev/null || echo "(no screenshot: ImageMagick's import failed)"
    shoot_control_window '^已经停止自动点击$'
    if ! grep -q ' cleared$' "$log"; then
        echo "== F4: go on"
        drive press-f4 >/dev/null
        sleep 0.5
    fi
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
if [ -f "$shot" ]; then echo "screenshot       $shot"; fi
if [ -f "$control_shot" ]; then echo "control window   $control_shot"; fi
