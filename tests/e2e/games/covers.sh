#!/usr/bin/env bash
# End-to-end games: windows over the board: one that stays, pop-ups, a storm of them.
# Each is one line in ../scenarios.txt; the helpers they share are in lib.sh.
#   covers.sh <scenario> <pelmora.exe> <pelmora-practice.exe> <e2e_driver.exe> <work-dir>
#   covered_mid_game another window comes over the board mid-game and stays:
#                   no click lands on it, Pelmora waits and says so, and
#                   stops after 5 s with the usual text
#   pop_up_200ms, pop_up_200ms_focus, pop_up_2s_focus, pop_up_1s_early
#                   a window pops up over part of the board for a while at
#                   a chosen click, taking the focus or not: no click on it,
#                   the board cleared with at most 2 wrong clicks
#   pop_ups_many    40 pop-ups of 20 to 300 ms at random over three boards
#   pop_up_storm    200 pop-ups of 1 to 20 ms, 1 to 40 ms apart, over two boards
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

covered_mid_game() {
    local cover
    start_playing 2
    rm -f "$work/cover.txt"
    wine "$driver" cover-game 8000 >"$work/cover.txt" &
    started_pids+=($!)
    local deadline=$((SECONDS + 10))
    until [ -s "$work/cover.txt" ]; do
        [ $SECONDS -lt $deadline ] || die "the covering window did not open"
        sleep 0.05
    done
    read -r cl ct cr cb shown < <(tr -d '\r' <"$work/cover.txt")
    expect_status "棋盘被遮挡或移出屏幕，等待棋盘重新出现后继续"
    [ "$(drive state | head -n 1)" = "title 已经开始自动点击" ] || die "a cover ended the run at once"
    drive wait-title stopped 8000 || die "Pelmora did not stop when the board stayed covered"
    expect_status "棋盘被遮挡或移出屏幕，已停止点击"
    wait "$click_watcher" || die "the click watcher failed"
    awk -v l="$cl" -v t="$ct" -v r="$cr" -v b="$cb" -v shown="$shown" '
        $1 == "click" && $2 >= shown && $3 >= l && $3 < r && $4 >= t && $4 < b { print "click at " $3 "," $4 " on the covering window"; bad++ }
        END { exit bad > 0 }' <(tr -d '\r' <"$work/clicks.txt") || die "a click landed on the covering window"
    echo "$scenario: stopped after $(click_lines) clicks, none on the covering window"
}

# A window pops up over part of the board for <ms> at the game's <click>th
# click, taking the focus or not: Pelmora waits it out and clears the
# board, with no click on the pop-up and few wrong clicks. With watch=1 the
# status line must have said that it waited.
plays_through_pop_up() {  # <seed> <speed> <ms> <activate 0|1> <click> <watch-status 0|1>
    local seed=$1 pop_ms=$3 activate=$4 at=$5 watch_status=$6
    speed=$2
    # The guard drops a click the mouse hook of the watcher has already
    # seen: the pop-up itself counts the presses it receives instead.
    watch_clicks=0
    open_and_start "$seed"
    wine "$driver" pop-up "$pop_ms" "$activate" "$(winepath -w "$log")" "$at" >"$work/pop-up.txt" &
    local popper=$!
    started_pids+=($popper)
    if [ "$watch_status" = 1 ]; then
        local deadline=$((SECONDS + 20))
        until grep -q '^shown' "$work/pop-up.txt" 2>/dev/null; do
            [ $SECONDS -lt $deadline ] || die "the pop-up did not show"
            sleep 0.05
        done
        expect_status "棋盘被遮挡或移出屏幕，等待棋盘重新出现后继续"
        [ "$(drive state | head -n 1)" = "title 已经开始自动点击" ] || die "the title changed while it waited"
    fi
    wait "$popper" || die "the pop-up failed"
    expect_played_out "$left" "$top" -v loose=1
    expect_wrong_at_most 2
    local presses
    presses=$(awk '$1 == "hidden" { print $4 }' <(tr -d '\r' <"$work/pop-up.txt"))
    [ "$presses" = 0 ] || die "$presses clicks on the pop-up"
    echo "$scenario: no click on the pop-up"
}

pop_up_200ms() { plays_through_pop_up 5 20 200 0 60 0; }
pop_up_200ms_focus() { plays_through_pop_up 6 20 200 1 60 0; }
pop_up_2s_focus() { plays_through_pop_up 5 30 2000 1 60 1; }
pop_up_1s_early() { plays_through_pop_up 8 20 1000 0 4 1; }

# Many pop-ups of 20 to 300 ms at random moments, taking the focus or not,
# over three boards of 40 pairs in a row (the stop box unticked): every
# board cleared, no click on any pop-up, and few wrong clicks (a board
# paused several times may leave a tile selected more than once).
pop_ups_many() {
    speed=40
    watch_clicks=0
    start_game 11 --rounds 3 --pairs 40 --interlude 1000
    start_pelmora
    set_speed
    drive press-f4 >/dev/null || die "cannot press F4"
    wait_for_log ' click ' 10 || die "no click came"
    wine "$driver" pop-ups 40 20 300 "${PELMORA_POP_UP_SEED:-7}" >"$work/pop-ups.txt" &
    local popper=$!
    started_pids+=($popper)
    wait_for_boards_cleared 3 60
    wait "$popper" || die "the pop-ups failed"
    expect_no_panel_click
    awk '$2 == "deal" { round++ } $2 == "click" && ($7 == "reject" || $7 == "miss") { wrong[round]++ }
         END { for (r = 1; r <= round; r++) if (wrong[r] > 4) { print "round " r ": " wrong[r] " wrong clicks"; bad++ }; exit bad > 0 }' "$log" \
        || die "too many wrong clicks in a round"
    local presses
    presses=$(awk '$1 == "presses" { print $2 }' <(tr -d '\r' <"$work/pop-ups.txt"))
    [ "$presses" = 0 ] || die "$presses clicks on the pop-ups"
    echo "$scenario: 3 boards cleared through 40 pop-ups, $(wrong_clicks) wrong clicks, none on a pop-up"
}

# A storm of short-lived windows over the board (each shown 1 to 20 ms, 1 to
# 40 ms apart, none taking the focus, as notifications and tooltips) while Pelmora plays two boards at
# 40 ms a pair: both boards cleared, no click on the panel, and Pelmora's
# clicks kept off the storm's windows. A window shown between the click
# guard's answer and the click's delivery can still take one (under Wine the
# target window is chosen after the hooks answer): at most
# PELMORA_STORM_PRESSES_MOST (default 1) may, and the figure is printed.
pop_up_storm() {
    speed=40
    watch_clicks=0
    start_game 13 --rounds 2 --pairs 30 --interlude 800
    start_pelmora
    set_speed
    drive press-f4 >/dev/null || die "cannot press F4"
    wait_for_log ' click ' 10 || die "no click came"
    wine "$driver" pop-ups 200 1 20 "${PELMORA_POP_UP_SEED:-5}" 1 40 0 >"$work/pop-ups.txt" &
    local popper=$!
    started_pids+=($popper)
    wait_for_boards_cleared 2 60
    wait "$popper" || die "the pop-ups failed"
    expect_no_panel_click
    local presses
    presses=$(awk '$1 == "presses" { print $2 }' <(tr -d '\r' <"$work/pop-ups.txt"))
    echo "$scenario: 2 boards cleared through 200 short pop-ups, $(click_lines) clicks, $(wrong_clicks) wrong, $presses on a pop-up"
    [ "$presses" -le "${PELMORA_STORM_PRESSES_MOST:-1}" ] || die "$presses clicks on the pop-ups"
}

play_scenario
