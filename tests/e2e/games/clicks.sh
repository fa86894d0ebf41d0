#!/usr/bin/env bash
# End-to-end games: a game played from F4 to the cleared board, and F4 refused.
# Each is one line in ../scenarios.txt; the helpers they share are in lib.sh.
#   clicks.sh <scenario> <pelmora.exe> <pelmora-practice.exe> <e2e_driver.exe> <work-dir>
#   plays           a seeded full deal, cleared after one F4
#   plays_old_windows  the same with every function newer than Windows 7 missing
#   no_game_first   F4 with no game open clicks nothing, does not start and
#                   says so; then the game opens, F4 starts, the board is cleared
#   idle_first_click  F4 25 s after Pelmora opened: no wrong click
#   stuck_deal, stuck_deal_other  deals on which removing the first pair in
#                   row order gets stuck (seeds 14 and 56, found with
#                   practice_greedy_clear): the planner clears them, one F4
#   speed_zero      a speed box reading 0: F4 does not start, the controls stay
#                   enabled and the status says the speed is not valid
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

plays() {
    local before after pressed window_ms
    start_game 1
    start_pelmora
    drive tick-stop-at-end || die "cannot tick stopWhenDoneBox"
    set_speed
    # Put Pelmora's clock and the game's on one line: moving the window makes
    # the game log its new place, with its own time, between these two times.
    read -r before after < <(drive move-game $((left + 1)) "$top") || die "cannot move the game"
    left=$((left + 1))
    sleep 0.3
    start_click_watch
    pressed=$(drive press-f4) || die "cannot press F4"
    expect_played_out "$left" "$top"
    window_ms=$(awk -v l="$left" -v t="$top" '$2 == "window" && $3 == l && $4 == t { print $1; exit }' "$log")
    [ -n "$window_ms" ] || die "the game did not log its move"
    awk -v w="$window_ms" -v b="$before" -v a="$after" -v p="$pressed" -v figures="$figures" 'BEGIN {
        split(figures, f, " "); first_click = f[6]
        press_in_game_ms = w + p - (b + a) / 2
        printf "f4_to_first_click %.3f ms (+- %.3f)\n", first_click - press_in_game_ms, (a - b) / 2 }'
}

# The same game as on Windows 7: every function newer than 7 looks missing,
# so the fallbacks play it.
plays_old_windows() {
    export PELMORA_PRETEND_OLD_WINDOWS=1
    plays
}

no_game_first() {
    start_pelmora
    set_speed
    expect_refused_start "找不到游戏窗口，请先打开游戏再按F4"
    start_game 2
    [ "$(click_lines)" = 0 ] || die "clicks before the start"
    drive tick-stop-at-end || die "cannot tick stopWhenDoneBox"
    start_click_watch
    drive press-f4 >/dev/null
    expect_played_out "$left" "$top"
}

# A deal that the row-order rule leaves with tiles and no pair: cleared
# after one F4, every pair clicked as the rules put it.
stuck_deal() {  # [seed]
    open_and_start "${1:-14}"
    expect_played_out "$left" "$top"
}

stuck_deal_other() { stuck_deal 56; }

speed_zero() {
    start_game 1
    start_pelmora
    drive speed 0 || die "cannot type the speed"
    expect_refused_start "速度无效，毫秒数须为1到60000的整数"
    [ "$(click_lines)" = 0 ] || die "the game logged clicks"
    echo "$scenario: not started, controls enabled"
}

# F4 after Pelmora has sat idle for a while (PELMORA_IDLE_S, 25 s by
# default): every click lands on its tile, the first one included.
idle_first_click() {
    start_game 9 --pairs 20
    start_pelmora
    drive tick-stop-at-end || die "cannot tick stopWhenDoneBox"
    set_speed
    sleep "${PELMORA_IDLE_S:-25}"
    start_click_watch
    drive press-f4 >/dev/null || die "cannot press F4"
    expect_played_out "$left" "$top"
    expect_wrong_at_most 0
}

play_scenario
