#!/usr/bin/env bash
# End-to-end games: boards in a row with a panel between, and the summary said after each.
# Each is one line in ../scenarios.txt; the helpers they share are in lib.sh.
#   rounds.sh <scenario> <pelmora.exe> <pelmora-practice.exe> <e2e_driver.exe> <work-dir>
#   rounds          three boards in a row with a panel between them, the stop
#                   box unticked and one F4: all cleared, the panel never clicked
#   rounds_last_click_lost  the last click of a board is lost before the next
#                   round's panel: no click on the panel
#   rounds_summary  rounds with the box unticked: after each board the status
#                   says its pairs and time, as the game's log has them
#   summary_shuffled_full  a full board rearranged after 50 pairs: its summary
#   rounds_shuffled, rounds_hover, rounds_no_interlude, rounds_frozen_end
#                   3 rounds of 20 pairs: rearranged in round 2; the pointer's
#                   highlight; no pause between rounds; freezes at clicks 40 to
#                   42, click 39 lost and a rearrangement after 19 pairs (no
#                   click on the panel): one summary per round, each the log's
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# Left on across rounds, as a player does with the stop box unticked: every
# board is cleared after one F4, and no click falls on the panel between.
rounds() {
    start_game 7 --rounds 3 --interlude 1500
    start_pelmora
    set_speed
    drive press-f4 >/dev/null || die "cannot press F4"
    wait_for_boards_cleared 3 45
    sleep 1
    [ "$(grep -c ' deal ' "$log")" = 3 ] || die "the game dealt $(grep -c ' deal ' "$log") boards, expected 3"
    expect_no_panel_click
    # Per round: the wrong clicks between one deal and the next.
    awk '$2 == "deal" { round++ } $2 == "click" && ($7 == "reject" || $7 == "miss") { wrong[round]++ }
         END { for (r = 1; r <= round; r++) if (wrong[r] > 2) { print "round " r ": " wrong[r] " wrong clicks"; bad++ }; exit bad > 0 }' "$log" \
        || die "too many wrong clicks in a round"
    drive wait-title started 1000 >/dev/null || die "Pelmora stopped although the stop box is unticked"
    echo "$scenario: 3 boards cleared, $(wrong_clicks) wrong clicks, none on the panel"
}

# The last click of a board is lost and the next round's panel follows:
# no click falls on the panel.
rounds_last_click_lost() {
    start_game 12 --rounds 2 --interlude 1500 --drop-click 208
    start_pelmora
    set_speed
    drive press-f4 >/dev/null || die "cannot press F4"
    wait_for_boards_cleared 2 40
    grep -q ' drop ' "$log" || die "the game did not drop a click"
    expect_no_panel_click
    expect_wrong_at_most 2
    drive press-f4 >/dev/null
}

# The status after each board, set against the game's log: its pairs, and
# the time from its first click to its last.
rounds_summary() {
    start_game 7 --rounds 3 --interlude 1500
    start_pelmora
    set_speed
    drive press-f4 >/dev/null || die "cannot press F4"
    local deadline=$((SECONDS + 45)) seen="" now
    : >"$work/summaries.txt"
    until [ "$(grep -c '^第3局' "$work/summaries.txt")" -ge 1 ]; do
        [ $SECONDS -lt $deadline ] || die "saw only: $(tr '\n' '|' <"$work/summaries.txt")"
        now=$(drive status)
        if [ "$now" != "$seen" ]; then
            seen=$now
            case "$now" in 第*局完成*) echo "$now" >>"$work/summaries.txt" ;; esac
        fi
        sleep 0.1
    done
    # Per deal in the game's log: removed pairs, first click to last click.
    awk '$2 == "deal" { round++ } $2 == "click" { if (!(round in first)) first[round] = $1; last[round] = $1 }
         $2 == "click" && $7 == "remove" { pairs[round]++ }
         END { for (r = 1; r <= round; r++) printf "%d %d %.1f\n", r, pairs[r], (last[r] - first[r]) / 1000 }' "$log"         >"$work/game-rounds.txt"
    local r pairs seconds shown shown_pairs shown_seconds
    while read -r r pairs seconds; do
        shown=$(grep "^第${r}局完成" "$work/summaries.txt" | head -n 1)
        [ -n "$shown" ] || die "no summary for round $r: $(tr '\n' '|' <"$work/summaries.txt")"
        shown_pairs=$(sed -E 's/.*消除([0-9]+)对.*/\1/' <<<"$shown")
        shown_seconds=$(sed -E 's/.*用时([0-9.]+)秒.*/\1/' <<<"$shown")
        [ "$shown_pairs" = "$pairs" ] || die "round $r: '$shown', the game removed $pairs pairs"
        awk -v a="$shown_seconds" -v b="$seconds" 'BEGIN { d = a - b; exit !(d <= 0.25 && d >= -0.25) }' \
            || die "round $r: '$shown', the game's clicks took $seconds s"
        echo "$scenario: round $r '$shown'; the game's log: $pairs pairs, $seconds s"
    done < <(head -n 3 "$work/game-rounds.txt")
}

summary_shuffled_full() {
    expect_summary=1
    plays_disturbed 6 9 --shuffle-after 50
    grep -q ' shuffle$' "$log" || die "the game did not rearrange its tiles"
}

rounds_shuffled() {
    summaries_of_rounds 3 21 --shuffle-after 25 --interlude 800
    grep -q ' shuffle$' "$log" || die "the game did not rearrange its tiles"
}

rounds_hover() { summaries_of_rounds 3 22 --hover --interlude 800; }
rounds_no_interlude() { summaries_of_rounds 3 23 --interlude 0; }

# Freezes, a lost click and a reshuffle meet at the first round's end.
rounds_frozen_end() {
    summaries_of_rounds 3 24 --interlude 1500 --freeze-after 40 --freeze-after 41 --freeze-after 42 --freeze-ms 1200 \
        --drop-click 39 --shuffle-after 19
    expect_no_panel_click
}

play_scenario
