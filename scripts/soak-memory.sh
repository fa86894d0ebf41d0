#!/usr/bin/env bash
# Plays the practice game round after round at the fastest speed, the stop
# box unticked, and samples pelmora.exe's resident memory (VmRSS of its Wine
# process) every 10 s: the flight recorder's memory must stay flat however
# long a run lasts. Prints "SECONDS KB" lines and the status line at the end;
# fails when Pelmora stopped before the time was up.
#   soak-memory.sh [SECONDS (default 600)] [OUTPUT_DIR (default build/soak)]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
out=$(mkdir -p "${2:-build/soak}" && cd "${2:-build/soak}" && pwd)
build=build/mingw
rm -rf "${out:?}"/*
# Its own home and prefix: recordings and reports land here, not in /root.
export HOME="$out/home"
mkdir -p "$HOME"
PELMORA_WINEPREFIX="$out/wineprefix" PELMORA_XVFB=1 source scripts/wine-env.sh
export LC_ALL=C.UTF-8
# Copies: a build meanwhile changes nothing under way.
cp "$build/src/win32/pelmora.exe" "$build/practice/win32/pelmora-practice.exe" \
    "$build/tests/e2e/pelmora_e2e_driver.exe" "$out/"
drive() { wine "$out/pelmora_e2e_driver.exe" "$@" | tr -d '\r'; }

wine "$out/pelmora-practice.exe" --seed 7 --rounds 1000 --interlude 500 \
    --log "$(winepath -w "$out/game.log")" >/dev/null 2>&1 &
drive wait-game 20000 >/dev/null
wine "$out/pelmora.exe" >/dev/null 2>&1 &
pid=$!
drive wait-pelmora 20000 >/dev/null
drive fastest >/dev/null
drive press-f4 >/dev/null
rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null; }
grep -q 'pelmora.exe' "/proc/$pid/cmdline" || { echo "process $pid is not pelmora.exe" >&2; exit 1; }
start=$SECONDS
while [ $((SECONDS - start)) -le "$seconds" ]; do
    echo "$((SECONDS - start)) $(rss)"
    if drive wait-title stopped 100 >/dev/null 2>&1; then break; fi
    sleep 10
done | tee "$out/rss.txt"
echo "boards cleared: $(grep -c ' cleared$' "$out/game.log" || true)"
echo "status: $(drive status)"
# Sampled every 10 s: the last sample falls within 10 s of the end.
last=$(tail -n 1 "$out/rss.txt" | cut -d' ' -f1)
[ "$last" -ge $((seconds - 10)) ] || { echo "Pelmora stopped after $last s" >&2; exit 1; }
