#!/usr/bin/env bash
# End-to-end games: the contest's props: tiles face-down, the board dimmed, new pairs dropped on it.
# Each is one line in ../scenarios.txt; the helpers they share are in lib.sh.
#   props.sh <scenario> <pelmora.exe> <pelmora-practice.exe> <e2e_driver.exe> <work-dir>
#   props_face_down_500ms, props_face_down_2s, props_face_down_6s,
#   props_face_down_twice  the contest's prop turns every tile face-down for
#                   0.5, 2 or 6 s after pair 30 of 50 (twice for 1.2 s, with
#                   removals drawn 150 ms and the pointer's highlight): the
#                   same board, cleared, at most 3 wrong clicks, its summary
#                   the game's
#   props_dim_1s, props_dim_4s, props_dim_dark  the board dimmed to 60 % for
#                   1 or 4 s after pair 30, or to 35 % for 5 s after pair 12
#                   with the selection over the tile; the stop box ticked:
#                   cleared, at most 3 wrong clicks and no deselect, the
#                   summary the game's
#   props_add_late, props_add_many_late  8 new pairs after pair 98 of a full
#                   board; 12 after pair 17 of 20: one summary for the board,
#                   every new pair in it
#   props_rounds    two rounds of 20 pairs, each with 3 new pairs, a 1 s dim
#                   and 2 s face-down, the stop box unticked: both cleared,
#                   one exact summary each, no click on the panel
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# --- The contest's props (docs/practice.md): the tiles face-down, the board
# dimmed, new pairs dropped on it. Each is the same board: cleared, with few
# wrong clicks, and one summary per board that equals the game's log.

# The game's log shows the prop happened, this many times at least.
expect_prop() {  # <log word> <times>
    local seen
    seen=$(grep -c " $1\( \|$\)" "$log" || true)
    [ "$seen" -ge "$2" ] || die "the game logged $1 $seen times, expected $2"
}

# Exactly one board summary, and it names every pair the board held. The
# summary shows again with "，已停止" when the run stops: the same board.
expect_one_summary() {  # <pairs>
    local said
    said=$(tr -d '\r' <"$status_log" | awk '$2 == "status" && $3 ~ /局完成：消除[0-9]+对/ { sub(/，已停止$/, "", $3); print $3 }' | uniq)
    [ "$(printf '%s\n' "$said" | grep -c .)" = 1 ] || die "summaries for one board: $(printf '%s\n' "$said" | tr '\n' '|')"
    case "$said" in *局完成：消除"$1"对*) ;; *) die "the summary '$said' does not say $1 pairs" ;; esac
}

props_face_down() {  # <seed> <practice options...>
    expect_summary=1
    plays_disturbed 3 "$@"
    expect_prop facedown 1
}

props_face_down_500ms() { props_face_down 81 --pairs 50 --face-down-after 30 --face-down-ms 500; }
props_face_down_2s() { props_face_down 81 --pairs 50 --face-down-after 30 --face-down-ms 2000; }
props_face_down_6s() { props_face_down 82 --pairs 50 --face-down-after 30 --face-down-ms 6000; }

props_face_down_twice() {
    props_face_down 83 --pairs 40 --face-down-after 8 --face-down-after 25 --face-down-ms 1200 --remove-delay 150 --hover
    expect_prop facedown 2
}

# A pair half played when the board darkens is finished afterwards, not
# clicked again from its start (the game logs that `deselect`).
props_dim() {  # <seed> <practice options...>
    expect_summary=1
    plays_disturbed 3 "$@"
    expect_prop dim 1
    ! grep -q ' deselect$' "$log" || die "a selected tile was clicked again: $(grep -c ' deselect$' "$log") deselects"
}

props_dim_1s() { props_dim 82 --pairs 50 --dim-after 30 --dim-ms 1000; }
props_dim_4s() { props_dim 81 --pairs 50 --dim-after 30 --dim-ms 4000; }
props_dim_dark() { props_dim 84 --pairs 40 --dim-after 12 --dim-ms 5000 --dim-percent 35 --select-look tile; }

props_add() {  # <pairs with the new ones> <seed> <practice options...>
    local total=$1
    shift
    expect_summary=1
    plays_disturbed 3 "$@"
    expect_prop add 1
    sleep 0.5  # the summary shows once the run has seen the board cleared
    expect_one_summary "$total"
}

props_add_late() { props_add 112 81 --add-after 98 --add-pairs 8; }
props_add_many_late() { props_add 32 85 --pairs 20 --add-after 17 --add-pairs 12; }

props_rounds() {
    summaries_of_rounds 2 86 --interlude 1500 --add-after 4 --add-after 28 --add-pairs 3 --dim-after 8 \
        --dim-after 33 --dim-ms 1000 --face-down-after 14 --face-down-after 40 --face-down-ms 2000
    expect_no_panel_click
    expect_prop add 6
    expect_prop dim 2
    expect_prop facedown 2
}

play_scenario
