#!/usr/bin/env bash
# Takes the player's guide's own screenshots from the real programs, under
# Wine in a private Xvfb with the demo's window manager (openbox):
#   docs/guide-beside-game.png  Pelmora, as it opens, beside the practice game
#   docs/guide-running.png      the control window while it clicks
# (docs/control-window.png and docs/demo-screenshot.png come from
# scripts/demo.sh.) Needs the mingw build (cmake --preset mingw).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${PELMORA_BUILD_DIR:-build/mingw}
cmake --build "$build" -j "$(nproc)" --target pelmora pelmora-practice pelmora_e2e_driver >/dev/null

PELMORA_XVFB=1 source scripts/wine-env.sh
started_pids=()
finish() {
    local pid
    for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    pelmora_wine_down
}
trap finish EXIT
openbox --config-file scripts/demo-openbox.xml >/dev/null 2>&1 &
started_pids+=($!)
for _ in $(seq 1 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
wine reg delete 'HKCU\Software\Wine\AppDefaults\pelmora.exe\X11 Driver' /v Managed /f >/dev/null 2>&1 || true

drive() { wine "$build/tests/e2e/pelmora_e2e_driver.exe" "$@" | tr -d '\r'; }
# The control window with the frame the window manager drew around it.
shoot_window() { import -window "$(xdotool search --name "$1" | head -n 1)" -frame "$2"; }

wine "$build/practice/win32/pelmora-practice.exe" --seed 7 --pos 360,50 >/dev/null 2>&1 &
started_pids+=($!)
drive wait-game 30000 >/dev/null
rm -f "$build/src/win32/pelmora.ini"  # the controls as a fresh start shows them
wine "$build/src/win32/pelmora.exe" >/dev/null 2>&1 &
started_pids+=($!)
drive wait-pelmora 30000
sleep 1.5  # the last paint
import -window root -crop 1200x690+0+0 +repage docs/guide-beside-game.png

# Slow enough that the window is caught while it clicks.
drive speed 500
drive press-f4 >/dev/null
drive wait-title started 10000
sleep 1.5
shoot_window '^已经开始自动点击$' docs/guide-running.png
drive press-f4 >/dev/null
drive wait-title stopped 10000
echo "saved docs/guide-beside-game.png and docs/guide-running.png"
