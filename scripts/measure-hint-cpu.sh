#!/usr/bin/env bash
# Hint mode's cost while the player thinks: the CPU time Pelmora's process
# takes over a stretch in which nobody touches the mouse, after F4 in hint
# mode on a full practice board, as a share of one core. For comparison, the
# same stretch of an idle Pelmora (no F4) is measured first. Then the same
# stretch while the game shows its results panel between two rounds (a
# board of one pair, cleared by a click on each tile; the panel counts down
# for a minute) with hint mode still on.
#   scripts/measure-hint-cpu.sh [seconds]     (default 30; needs the mingw build)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
pelmora=$(pwd)/build/mingw/src/win32/pelmora.exe
[ -f "$pelmora" ] || pelmora=$(find "$(pwd)/build/mingw" -name pelmora.exe | head -n 1)
practice=$(find "$(pwd)/build/mingw" -name pelmora-practice.exe | head -n 1)
driver=$(find "$(pwd)/build/mingw" -name pelmora_e2e_driver.exe | head -n 1)
[ -n "$pelmora" ] && [ -n "$practice" ] && [ -n "$driver" ] || { echo "build the mingw preset first" >&2; exit 1; }
PELMORA_XVFB=1 source scripts/wine-env.sh

pids=()
finish() {
    wine "$driver" close-all >/dev/null 2>&1 || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -f "$(dirname "$pelmora")/pelmora.ini"
    pelmora_wine_down
}
trap finish EXIT
drive() { wine "$driver" "$@" | tr -d '\r'; }

# The processes running this build's pelmora.exe (the Windows program and
# its launcher; other checkouts may run theirs meanwhile).
pelmora_pids() {
    local p
    for p in /proc/[0-9]*; do
        { tr '\0' '\n' <"$p/cmdline"; } 2>/dev/null | grep -qxF "$pelmora" && echo "${p#/proc/}"
    done
}
# Clock ticks of user and system time of these processes.
ticks_of() {
    local total=0 pid fields
    for pid in "$@"; do
        read -r -a fields <<<"$(sed 's/^.*) //' "/proc/$pid/stat" 2>/dev/null)" || continue
        [ "${#fields[@]}" -gt 12 ] || continue
        total=$((total + fields[11] + fields[12]))
    done
    echo "$total"
}
# The share of a core these processes take over the given seconds.
measure() {  # <seconds>
    local pids before after
    mapfile -t pids < <(pelmora_pids)
    before=$(ticks_of "${pids[@]}")
    sleep "$1"
    after=$(ticks_of "${pids[@]}")
    share_of_a_core $((after - before)) "$1"
}
share_of_a_core() {  # <ticks> <seconds>
    awk -v t="$1" -v s="$2" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.2f %% of a core", 100 * t / hz / s }'
}

wine "$practice" --seed 1 >/dev/null 2>&1 &
pids+=($!)
drive wait-game 20000 >/dev/null
printf '[Pelmora]\r\nhint=1\r\n' >"$(dirname "$pelmora")/pelmora.ini"
wine "$pelmora" >/dev/null 2>&1 &
pids+=($!)
drive wait-pelmora 20000 >/dev/null
sleep 2

echo "idle, no F4:            $(measure "$seconds") over $seconds s"

drive press-f4 >/dev/null
drive wait-title hinting 3000 >/dev/null || { echo "hint mode did not start: $(drive status)" >&2; exit 1; }
sleep 2  # the start's busy spell
echo "hint mode, nobody acts: $(measure "$seconds") over $seconds s"

# The results panel: a game whose one pair the player removes.
drive press-f4 >/dev/null
drive wait-title stopped 3000 >/dev/null || { echo "hint mode did not stop: $(drive status)" >&2; exit 1; }
drive close-game >/dev/null || true
layout=$(mktemp)
{
    printf '%3d' 5 5; for _ in $(seq 3 19); do printf '%3d' 0; done; printf '\n'
    for _ in $(seq 2 11); do for _ in $(seq 1 19); do printf '%3d' 0; done; printf '\n'; done
} >"$layout"
wine "$practice" --layout "$(winepath -w "$layout")" --rounds 2 --interlude $(((seconds + 20) * 1000)) >/dev/null 2>&1 &
pids+=($!)
drive wait-game 20000 >/dev/null
drive press-f4 >/dev/null
drive wait-title hinting 3000 >/dev/null || { echo "hint mode did not start on the pair: $(drive status)" >&2; exit 1; }
drive click-cells 1 1 2 1 >/dev/null
sleep 3  # the busy spell after the player's clicks
drive wait-title hinting 100 >/dev/null || { echo "hint mode stopped on the panel: $(drive status)" >&2; exit 1; }
echo "hint mode, results panel: $(measure "$seconds") over $seconds s"
rm -f "$layout"
