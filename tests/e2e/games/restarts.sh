#!/usr/bin/env bash
# End-to-end games: F4 stops a run and F4 again a moment later starts it.
# Each is one line in ../scenarios.txt; the helpers they share are in lib.sh.
#   restarts.sh <scenario> <pelmora.exe> <pelmora-practice.exe> <e2e_driver.exe> <work-dir>
#   restart_any_moment  F4 stops and F4 again 0.05 to 0.4 s later starts,
#                   removals drawn for 250 ms, 60 ms a pair
#   restart_remove_1s  the same 0.15 and 0.4 s later with removals drawn 1 s,
#                   at the fastest speed
#   restart_remove_300ms  six times F4 stops and F4 again 0.15 to 1 s later
#                   starts, removals drawn 300 ms, 40 ms a pair
#   quick_restart   F4 stops and F4 again 0.1 s later starts while pairs linger
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# F4 stops Pelmora and F4 again a moment later starts it, while its last
# pairs still linger with their paths.
quick_restart() {
    open_and_start 4 --remove-delay 300
    wait_for_log ' click ' 10 || die "no click came"
    sleep 0.4
    drive press-f4 >/dev/null || die "cannot press F4"
    drive wait-title stopped 2000 || die "F4 did not stop Pelmora"
    pairs_before_this_run 0.1
    drive press-f4 >/dev/null || die "cannot press F4"
    drive wait-title started 2000 || die "F4 again did not start Pelmora: $(drive status)"
    expect_played_out "$left" "$top" -v loose=1
    expect_wrong_at_most 2
}

# F4 stops a run and F4 again a moment later starts it, whatever the game
# draws right then (pairs still being removed, a selection): one game at
# 60 ms a pair with removals drawn for 250 ms, stopped and started again
# after each of the pauses in turn.
restart_any_moment() {
    speed=60
    watch_clicks=0  # the watcher ends at the first stop
    open_and_start 4 --remove-delay 250
    wait_for_log ' click ' 10 || die "no click came"
    local pause restarts=0
    for pause in ${PELMORA_RESTART_PAUSES:-50 100 150 200 250 300 400}; do
        sleep 0.1
        # A cleared board is no board: F4 is then rightly refused.
        ! grep -q ' cleared$' "$log" || break
        restarts=$((restarts + 1))
        drive stop-start "$pause" || die "cannot stop and start Pelmora"
        if ! drive wait-title started 2000 2>/dev/null; then
            # The board may have been cleared meanwhile, by the run the first F4 meant to stop.
            ! grep -q ' cleared$' "$log" || break
            die "F4 $pause ms after the stop did not start Pelmora: $(drive status)"
        fi
    done
    [ "$restarts" -ge 5 ] || die "the board was cleared after $restarts restarts"
    summary_counted_from_unknown=1
    expect_played_out "$left" "$top" -v loose=1
    expect_wrong_at_most 4
    echo "$scenario: $restarts restarts"
}

# F4 stops a run and F4 again 0.15 or 0.4 s later starts it while the
# removals of its last pairs are drawn for a whole second each: the press
# looks on while the picture changes, and starts once the board shows.
restart_remove_1s() {
    speed=fastest
    watch_clicks=0  # the watcher ends at the first stop
    open_and_start 4 --remove-delay 1000
    wait_for_log ' click ' 10 || die "no click came"
    local pause restarts=0
    for pause in 150 400; do
        sleep 0.3
        ! grep -q ' cleared$' "$log" || break
        restarts=$((restarts + 1))
        drive stop-start "$pause" || die "cannot stop and start Pelmora"
        if ! drive wait-title started 4000 2>/dev/null; then
            ! grep -q ' cleared$' "$log" || break
            die "F4 $pause ms after the stop did not start Pelmora: $(drive status)"
        fi
    done
    [ "$restarts" = 2 ] || die "the board was cleared after $restarts restarts"
    summary_counted_from_unknown=1
    expect_played_out "$left" "$top" -v loose=1
    # A start comes as soon as the board reads as one, through the pairs
    # still drawn: a few of those may each take a click the game refuses.
    expect_wrong_at_most 8
    echo "$scenario: $restarts restarts"
}

# Six times F4 stops a run and F4 again 0.15 to 1 s later starts it, while
# the removals of its last pairs, drawn 300 ms each, are going (at 40 ms a
# pair, slow enough that the board lasts the six restarts): every press
# starts the run.
restart_remove_300ms() {
    speed=40
    watch_clicks=0  # the watcher ends at the first stop
    open_and_start 4 --remove-delay 300
    wait_for_log ' click ' 10 || die "no click came"
    local pause restarts=0
    for pause in 150 250 350 450 700 1000; do
        sleep 0.1
        ! grep -q ' cleared$' "$log" || break
        restarts=$((restarts + 1))
        drive stop-start "$pause" || die "cannot stop and start Pelmora"
        if ! drive wait-title started 4000 2>/dev/null; then
            ! grep -q ' cleared$' "$log" || break
            die "F4 $pause ms after the stop did not start Pelmora: $(drive status)"
        fi
    done
    [ "$restarts" = 6 ] || die "the board was cleared after $restarts restarts"
    summary_counted_from_unknown=1
    expect_played_out "$left" "$top" -v loose=1
    expect_wrong_at_most 8
    echo "$scenario: $restarts restarts"
}

play_scenario
