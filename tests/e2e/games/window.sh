#!/usr/bin/env bash
# End-to-end games: the game's window moved, closed, minimised, or a second one beside it.
# Each is one line in ../scenarios.txt; the helpers they share are in lib.sh.
#   window.sh <scenario> <pelmora.exe> <pelmora-practice.exe> <e2e_driver.exe> <work-dir>
#   moved_window    the game window moves while Pelmora runs: the clicks follow
#                   it, every one on the game, and the board is cleared
#   closed_mid_game the game closes mid-game: no click lands anywhere else,
#                   Pelmora stops and says why
#   minimized_first F4 while the game is minimised clicks nothing and learns
#                   nothing; restored, with Pelmora's window dragged over the
#                   board, F4 moves that window aside and clears the board
#   two_games       the game F4 started on closes mid-game: Pelmora stops and
#                   never clicks the other game window with the same title
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

moved_window() {
    # Once Pelmora is under way, drag the game 300 pixels: the clicks follow.
    start_playing 3
    read -r moving_from moving_to < <(drive move-game $((left + 300)) $((top + 40))) || die "cannot move the game"
    # A click on its way while the window moves can land one cell off, which
    # puts the game's selection out of step: the pairing is not judged, but
    # every click's place is, and the hook must see no click the game did not.
    expect_played_out "$left" "$top" -v moved=1 -v follow=1 -v loose=1
    awk '$2 == "window" { if (seen && ($3 != l || $4 != t)) moved = 1; l = $3; t = $4; seen = 1 }
         $2 == "click" && moved { after++ } END { exit after < 10 }' "$log" \
        || die "fewer than 10 clicks came after the move"
}

closed_mid_game() {
    local closed
    start_playing 1
    closed=$(drive close-game) || die "cannot close the game"
    drive wait-title stopped 5000 || die "Pelmora did not stop when the game closed"
    expect_status "游戏窗口已关闭，已停止自动点击"
    wait "$click_watcher" || die "the click watcher failed"
    # Clicks still queued for the game when it closed die with it. A click
    # checked against the game a moment before it closed may still be
    # delivered just after (the hook sees it late under Wine): 50 ms of grace,
    # then none; and none may fall anywhere but on the game.
    awk -v l="$left" -v t="$top" -v r=$((left + 800)) -v b=$((top + 600)) -v closed="$closed" '
        $1 == "click" && $2 > closed + 50 { print "click at " $3 "," $4 " after the game closed"; bad++ }
        $1 == "click" && ($3 < l || $3 >= r || $4 < t || $4 >= b) { print "click at " $3 "," $4 " outside the game"; bad++ }
        END { exit bad > 0 }' <(tr -d '\r' <"$work/clicks.txt") || die "a click landed outside the game"
    echo "$scenario: stopped after $(click_lines) clicks, none outside the game"
}

minimized_first() {
    start_game 3
    start_pelmora
    drive tick-stop-at-end || die "cannot tick stopWhenDoneBox"
    set_speed
    drive minimize-game || die "cannot minimise the game"
    expect_refused_start "游戏窗口已最小化，请还原后再按F4"
    drive restore-game || die "cannot restore the game"
    # A player brings the control window back over the board: F4 must move
    # it aside and read the board only once the screen shows the board there,
    # or the run plays a picture of our own controls.
    drive place-pelmora $((left + 100)) $((top + 200)) || die "cannot move Pelmora's window"
    sleep 0.5
    start_click_watch
    drive press-f4 >/dev/null || die "cannot press F4"
    expect_played_out "$left" "$top"
}

# A second window with the game's title lies off to the side; the game F4
# started on closes mid-game. Pelmora stops and says so; the other game
# never gets a click.
two_games() {
    local other_log="$work/other.log"
    rm -f "$other_log"
    wine "$practice" --seed 9 --pos 0,700 --log "$(winepath -w "$other_log")" >"$work/other.out" 2>&1 &
    started_pids+=($!)
    local deadline=$((SECONDS + 20))
    until grep -q ' window ' "$other_log" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || die "the second game did not open"
        sleep 0.05
    done
    speed=40
    start_game 1
    start_pelmora
    set_speed
    drive press-f4 >/dev/null || die "cannot press F4"
    wait_for_log ' click ' 10 || die "no click came"
    sleep 0.5
    drive close-game >/dev/null || die "cannot close the game"
    drive wait-title stopped 5000 || die "Pelmora did not stop when its game closed"
    expect_status "游戏窗口已关闭，已停止自动点击"
    sleep 1.5
    local other
    other=$(grep -c ' click ' "$other_log" || true)
    [ "$other" = 0 ] || die "$other clicks on the other game window"
    echo "$scenario: stopped when its game closed, no click on the other"
}

play_scenario
