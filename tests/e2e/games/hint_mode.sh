#!/usr/bin/env bash
# End-to-end games: hint mode: frames instead of clicks, a player who clicks the framed tiles.
# Each is one line in ../scenarios.txt; the helpers they share are in lib.sh.
#   hint_mode.sh <scenario> <pelmora.exe> <pelmora-practice.exe> <e2e_driver.exe> <work-dir>
#   hint_plays, hint_stuck_deal, hint_stuck_deal_other  hint mode (hint=1):
#                   F4 clicks nothing and frames a pair; a player who clicks
#                   only the framed tiles clears the deal (seeds 1, 14, 56);
#                   prints the time from F4 to the first frames; with
#                   PELMORA_HINT_SHOT=<png> also saves a screenshot of the frames
#   hint_follows    hint mode: the frames follow a moved game, go while
#                   another window covers the board and come back after
#   hint_offset     hint mode on a moved board: the frames' middles clear it

#   hint_summary    hint mode, box ticked: the player clears a 6-pair board
#                   by the frames; the status says 本局完成：消除6对
#   hint_face_down  hint mode while the tiles are face-down for 4 s: the
#                   frames go on from memory, the player clears the board
#                   by them with no wrong click
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Pelmora in hint mode, its frames logged for the test.
start_hinting_pelmora() {
    hint_log="$work/hints.txt"
    rm -f "$hint_log"
    ini_lines="hint=1"
    PELMORA_TEST_HINT_LOG="$(winepath -w "$hint_log")" start_pelmora
}

# F4 in hint mode: frames and no click, while the player does nothing.
press_f4_for_hints() {  # [status expected while hinting]
    local status=${1:-只提示不点击：请点框出的两块，F4停止}
    local pressed first clicks
    wine "$driver" watch-clicks 1500 >"$work/hint-clicks.out" 2>"$work/hint-clicks.err" &
    local watcher=$!
    started_pids+=($watcher)
    sleep 0.3
    pressed=$(drive press-f4) || die "cannot press F4"
    drive wait-title hinting 3000 || die "the title does not say Pelmora is hinting"
    expect_status "$status"
    wait "$watcher" || die "cannot watch the mouse: the watcher ended with $?: $(tr -d '\r' <"$work/hint-clicks.err")"
    clicks=$(tail -n 1 "$work/hint-clicks.out" | tr -d '\r')
    [ "$clicks" = 0 ] || die "$clicks clicks in hint mode"
    [ "$(click_lines)" = 0 ] || die "the game logged clicks in hint mode"
    first=$(awk '$2 == "show" { print $1; exit }' "$hint_log")
    [ -n "$first" ] || die "no frames were shown"
    awk -v f="$first" -v p="$pressed" 'BEGIN { printf "f4_to_frames %.1f ms\n", f - p }'
}

hint_plays() {  # [seed]
    local seed=${1:-1} result pairs drawn aside
    start_game "$seed"
    start_hinting_pelmora
    drive tick-stop-at-end || die "cannot tick stopWhenDoneBox"
    press_f4_for_hints
    # For the guide (docs/hint-mode.png): the game with Pelmora's control window over its corner.
    [ -z "${PELMORA_HINT_SHOT:-}" ] || import -window root -crop 860x640+$((left - 60))+$((top - 40)) +repage "$PELMORA_HINT_SHOT"
    result=$(drive follow-hints "$(winepath -w "$hint_log")" 90000) || die "cannot follow the hints"
    read -r _ pairs _ drawn _ aside <<<"$result"
    wait_for_log ' cleared$' 5 || die "following the hints did not clear the board ($result)"
    [ "$(wrong_clicks)" = 0 ] || die "$(wrong_clicks) framed tiles the game could not remove"
    [ "$(click_lines)" = $((pairs * 2)) ] || die "$(click_lines) clicks in the game's log, the player made $((pairs * 2))"
    [ "$drawn" = "$pairs" ] || die "frames drawn on the screen for $drawn of $pairs pairs"
    [ "$aside" = "$pairs" ] || die "the frames' window was in the way for $((pairs - aside)) of $pairs pairs"
    drive wait-title stopped 5000 || die "Pelmora did not stop with the board cleared"
    tail -n 1 "$hint_log" | tr -d '\r' | grep -q ' hide$' || die "the frames stayed after the board was done"
    echo "$scenario: cleared by clicking only the $pairs framed pairs, no click from Pelmora"
}

hint_stuck_deal() { hint_plays 14; }
hint_stuck_deal_other() { hint_plays 56; }

# The last frames' left edge, "hide" when they are gone.
last_frames() { tail -n 1 "$hint_log" | tr -d '\r' | awk '{ print ($2 == "show" ? $3 " " $4 : "hide") }'; }

hint_follows() {
    local before after expected
    start_game 2
    start_hinting_pelmora
    press_f4_for_hints
    before=$(last_frames)
    [ "$before" != hide ] || die "no frames to follow"
    drive move-game $((left + 120)) $((top + 30)) >/dev/null || die "cannot move the game"
    read -r bx by <<<"$before"
    expected="$((bx + 120)) $((by + 30))"
    local deadline=$((SECONDS + 3))
    until [ "$(last_frames)" = "$expected" ]; do
        [ $SECONDS -lt $deadline ] || die "the frames did not follow the game: $(last_frames), expected $expected"
        sleep 0.05
    done
    # A window over part of the board for 2 s: the frames go while it lies
    # there, the run waits and says so, and the frames come back after.
    rm -f "$work/cover.txt"
    wine "$driver" cover-game 2000 >"$work/cover.txt" &
    local cover=$!
    started_pids+=($cover)
    deadline=$((SECONDS + 8))
    until [ "$(last_frames)" = hide ]; do
        [ $SECONDS -lt $deadline ] || die "the frames stayed over a covered board"
        sleep 0.05
    done
    expect_status "棋盘被遮挡或移出屏幕，等待棋盘重新出现后继续"
    wait "$cover" || die "the covering window failed"
    deadline=$((SECONDS + 3))
    until [ "$(last_frames)" != hide ]; do
        [ $SECONDS -lt $deadline ] || die "the frames did not come back once the board showed again"
        sleep 0.05
    done
    drive wait-title hinting 1000 || die "hint mode did not go on"
    [ "$(click_lines)" = 0 ] || die "the game logged clicks in hint mode"
    echo "$scenario: the frames followed the game, went while it was covered and came back after"
}

# Hint mode on a moved board: the frames lie around the tiles as drawn, so a
# player who clicks the middle of each frame clears the board.
hint_offset() {
    local result pairs
    start_game 3 --pairs 12 --board-offset -7,9
    start_hinting_pelmora
    drive tick-stop-at-end || die "cannot tick stopWhenDoneBox"
    press_f4_for_hints "棋盘位置偏移(-7,9)像素，已按实际位置框出，请点框出的两块"
    result=$(drive follow-hints "$(winepath -w "$hint_log")" 60000) || die "cannot follow the hints"
    read -r _ pairs _ _ _ _ <<<"$result"
    wait_for_log ' cleared$' 5 || die "following the hints did not clear the board ($result)"
    [ "$(wrong_clicks)" = 0 ] || die "$(wrong_clicks) framed tiles the game could not remove"
    echo "$scenario: cleared by clicking the middles of the $pairs framed pairs"
}

# Hint mode, the stop box ticked: the player clears a 6-pair board by the
# frames, and the status says what the player's board took.
hint_summary() {
    local result text
    expect_summary=1
    start_game 6 --pairs 6
    start_hinting_pelmora
    drive tick-stop-at-end || die "cannot tick stopWhenDoneBox"
    press_f4_for_hints
    result=$(drive follow-hints "$(winepath -w "$hint_log")" 30000) || die "cannot follow the hints"
    wait_for_log ' cleared$' 5 || die "following the hints did not clear the board ($result)"
    drive wait-title stopped 5000 || die "Pelmora did not stop with the board cleared"
    text=$(drive status)
    case "$text" in 本局完成：消除6对，用时*秒，已停止) ;; *) die "status '$text' after the player cleared 6 pairs" ;; esac
    echo "$scenario: '$text'"
}

# Hint mode while the tiles are face-down longer than the player waits for a
# frame (2 s): the frames go on from memory over the backs.
hint_face_down() {
    local result
    expect_summary=1
    start_game 87 --pairs 16 --face-down-after 3 --face-down-ms 4000
    start_hinting_pelmora
    drive tick-stop-at-end || die "cannot tick stopWhenDoneBox"
    press_f4_for_hints
    result=$(drive follow-hints "$(winepath -w "$hint_log")" 40000) || die "cannot follow the hints"
    wait_for_log ' cleared$' 5 || die "following the hints did not clear the board ($result)"
    [ "$(wrong_clicks)" = 0 ] || die "$(wrong_clicks) framed tiles the game could not remove"
    awk '$2 == "facedown" { down = 1 } $2 == "faceup" { down = 0 } down && $2 == "click" && $7 == "remove" { n++ }
         END { exit n < 1 }' "$log" || die "no framed pair was removed while the tiles were face-down"
    echo "$scenario: cleared by the frames ($result)"
}

play_scenario
