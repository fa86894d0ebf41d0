#!/usr/bin/env bash
# Pelmora plays one practice game with the options given, at the fastest
# speed with the stop box ticked, and this prints what came of it: how the
# run ended, Pelmora's status, the pairs left on the game's board, the wrong
# clicks (the game's reject and miss lines), the longest wait between two
# clicks and the wait before the last one, the props the game logged, and
# each board summary Pelmora showed beside the player's pairs in the game's
# log (click lines remove or item; a bomb's pair is the game's own).
#   bash practice/tools/play_props.sh <build-dir> <work-dir> <seconds> <practice options...>
# Run inside scripts/wine-env.sh. Measures; judges nothing.
set -uo pipefail

build=$1 work=$2 seconds=$3
shift 3
practice="$build/practice/win32/pelmora-practice.exe"
driver="$build/tests/e2e/pelmora_e2e_driver.exe"
mkdir -p "$work"
cp "$build/src/win32/pelmora.exe" "$work/pelmora.exe"
rm -f "$work/pelmora.ini" "$work/practice.log" "$work/status.txt"
log="$work/practice.log"
drive() { wine "$driver" "$@" | tr -d '\r'; }

pids=()
finish() {
    wine "$driver" close-all >/dev/null 2>&1 || true
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap finish EXIT

wine "$driver" close-all >/dev/null 2>&1 || true
wine "$practice" --log "$(winepath -w "$log")" "$@" >"$work/practice.out" 2>&1 &
pids+=($!)
drive wait-game 20000 >/dev/null || { echo "the practice game did not open"; exit 1; }
PELMORA_TEST_STATUS_LOG="$(winepath -w "$work/status.txt")" wine "$work/pelmora.exe" >"$work/pelmora.out" 2>&1 &
pids+=($!)
drive wait-pelmora 20000 >/dev/null || { echo "Pelmora did not open"; exit 1; }
drive tick-stop-at-end >/dev/null
drive fastest >/dev/null
drive press-f4 >/dev/null
# Started: wait for Pelmora to stop by itself (board cleared, or given up).
drive wait-title started 5000 >/dev/null 2>&1 || true
if drive wait-title stopped $((seconds * 1000)) >/dev/null 2>&1; then ended=stopped; else ended=timeout; fi
sleep 0.5
status=$(drive status)
summaries=$(tr -d '\r' <"$work/status.txt" 2>/dev/null |
    awk '$2 == "status" && $3 ~ /局完成：消除[0-9]+对/ { t = $3; sub(/，已停止$/, "", t); if (t != last) print t; last = t }' |
    tr '\n' '|')
awk -v ended="$ended" -v status="$status" -v summaries="$summaries" '
    $2 == "deal" { round++; dealt[round] = $3 }
    $2 == "add" { dealt[round]++ }
    $2 == "bomb" { bombed[round]++; bombs++ }
    $2 == "click" && ($7 == "remove" || $7 == "item") { player[round]++ }
    $2 == "click" && ($7 == "reject" || $7 == "miss" || $7 == "interlude") { wrong++ }
    $2 == "click" { if (clicks++ && $1 - last_click > max_gap) max_gap = $1 - last_click; gap_before = $1 - last_click; last_click = $1 }
    $2 == "cleared" { cleared++ }
    $2 ~ /^(facedown|dim|add|shuffle|mirror|fog|tint)$/ { props[$2]++ }
    END {
        for (r = 1; r <= round; r++) {
            left = dealt[r] - player[r] - bombed[r]
            boards = boards sprintf("r%d:%d/%d players%s left %d; ", r, player[r], dealt[r], bombed[r] ? "+" bombed[r] "bomb" : "", left)
        }
        for (p in props) seen = seen p "x" props[p] " "
        if (bombs) seen = seen "bombx" bombs " "
        printf "ended %s | cleared %d/%d | %s| wrong %d | longest gap between clicks %.0f ms, before the last %.0f ms | props %s| status %s | summaries %s\n", ended, cleared, round, boards, wrong + 0, max_gap, gap_before, seen, status, summaries
    }' "$log"
