#!/usr/bin/env bash
# Plays one game by hand, as a player would: opens the practice game with
# the options given, then Pelmora (its settings as it ships them), sets the
# fastest speed, ticks "stop when a board is done" (unless PLAY_UNTICKED=1),
# presses F4 and waits until Pelmora stops by itself (ticked, at most 5 s
# after the game logged its last board cleared), or, unticked, until the
# game has logged every round cleared (then presses F4 to stop it), or until
# PLAY_TIMEOUT_S. Prints one line: what Pelmora's status said last, each
# board summary it showed, and the game's own account from its log.
#   play_once.sh [GAME-OPTIONS...]        e.g. --seed 3 --blank-after 80 --blank-ms 50
# Runs inside scripts/wine-env.sh's display and prefix when DISPLAY and
# WINEPREFIX are set, else in a private Xvfb and the build's prefix.
#   PLAY_BUILD=<dir>     the mingw build (default build/mingw)
#   PLAY_UNTICKED=1      leave the stop box unticked
#   PLAY_SPEED=<ms>      milliseconds per pair instead of the fastest speed
#   PLAY_TIMEOUT_S=<s>   give up waiting after this long (default 40)
#   PLAY_KEEP=<dir>      keep the game's log and Pelmora's statuses there
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${PLAY_BUILD:-$root/build/mingw}
practice=$build/practice/win32/pelmora-practice.exe
driver=$build/tests/e2e/pelmora_e2e_driver.exe
for exe in "$practice" "$driver" "$build/src/win32/pelmora.exe"; do
    [ -f "$exe" ] || { echo "play_once: no $exe (cmake --build --preset mingw)" >&2; exit 2; }
done
if [ -z "${DISPLAY:-}" ] || [ -z "${WINEPREFIX:-}" ]; then
    PELMORA_XVFB=1 source "$root/scripts/wine-env.sh"
fi
work=$(mktemp -d)
# A copy of its own: the pelmora.ini beside it is this game's alone.
cp "$build/src/win32/pelmora.exe" "$work/pelmora.exe"
log=$work/practice.log status_log=$work/status.txt
started=()
finish() {
    wine "$driver" close-all >/dev/null 2>&1 || true
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started[@]}"; do wait "$pid" 2>/dev/null || true; done
    if [ -n "${PLAY_KEEP:-}" ]; then mkdir -p "$PLAY_KEEP" && cp "$log" "$status_log" "$PLAY_KEEP/" 2>/dev/null || true; fi
    rm -rf "$work"
    if declare -F pelmora_wine_down >/dev/null; then pelmora_wine_down; fi
}
trap finish EXIT
drive() { wine "$driver" "$@" | tr -d '\r'; }
die() { echo "play_once: $*" >&2; exit 1; }

rounds=1 args=("$@")
for ((i = 0; i + 1 < ${#args[@]}; i++)); do [ "${args[i]}" = --rounds ] && rounds=${args[i + 1]}; done

wine "$practice" --log "$(winepath -w "$log")" "$@" >"$work/practice.out" 2>&1 &
started+=($!)
drive wait-game 20000 >/dev/null || die "the practice game did not open: $(cat "$work/practice.out")"
for _ in $(seq 1 200); do grep -q ' window ' "$log" 2>/dev/null && break; sleep 0.05; done
PELMORA_TEST_STATUS_LOG="$(winepath -w "$status_log")" wine "$work/pelmora.exe" >"$work/pelmora.out" 2>&1 &
started+=($!)
drive wait-pelmora 20000 || die "Pelmora did not open"
[ "${PLAY_UNTICKED:-0}" = 1 ] || drive tick-stop-at-end >/dev/null || die "cannot tick the stop box"
if [ -n "${PLAY_SPEED:-}" ]; then drive speed "$PLAY_SPEED" >/dev/null; else drive fastest >/dev/null; fi
drive press-f4 >/dev/null || die "cannot press F4"

outcome=timeout deadline=$((SECONDS + ${PLAY_TIMEOUT_S:-40}))
drive wait-title started 3000 >/dev/null 2>&1 || outcome=refused
while [ "$outcome" = timeout ] && [ $SECONDS -lt $deadline ]; do
    if ! drive state | grep -q '^title 已经开始自动点击'; then outcome=stopped; break; fi
    if [ "$(grep -c ' cleared$' "$log" || true)" -ge "$rounds" ]; then
        if [ "${PLAY_UNTICKED:-0}" = 1 ]; then
            sleep 1.5  # the last summary shows
            drive press-f4 >/dev/null
            outcome=all-cleared
        else
            # Ticked, Pelmora stops by itself once it sees the board done.
            drive wait-title stopped 5000 >/dev/null 2>&1 && outcome=stopped || outcome=cleared-not-stopped
        fi
        break
    fi
    sleep 0.2
done
sleep 0.3
status=$(drive status)
summaries=$(tr -d '\r' <"$status_log" 2>/dev/null | awk '$2 == "status" && $3 ~ /局完成/ { sub(/，已停止$/, "", $3); if ($3 != last) printf "%s%s", (n++ ? " | " : ""), $3; last = $3 }')
account=$(awk '$2 == "deal" { boards++; left = 2 * $3 } $2 == "add" { left += 2 }
    $2 == "click" { if ($7 == "remove" || $7 == "item") { removed++; left -= 2 } else if ($7 == "reject" || $7 == "miss" || $7 == "interlude") wrong++ }
    $2 == "cleared" { cleared++ }
    END { printf "boards %d cleared %d removed %d tiles_left %d wrong %d", boards, cleared, removed, left, wrong }' "$log")
echo "outcome $outcome | status '$status' | summaries '${summaries}' | game: $account"
