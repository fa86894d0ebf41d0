#!/usr/bin/env bash
# End-to-end games: a game that changes under Pelmora: rearranged tiles, lost clicks, removals drawn long, the player playing too.
# Each is one line in ../scenarios.txt; the helpers they share are in lib.sh.
#   disturbed.sh <scenario> <pelmora.exe> <pelmora-practice.exe> <e2e_driver.exe> <work-dir>
#   shuffled        the game rearranges its tiles after the 30th pair, as its
#                   重列 item does: Pelmora looks again and clears the board
#   dropped_click   the game ignores the 41st click: Pelmora looks again and
#                   clears the board
#   lingering_pairs a removed pair stays drawn for 150 ms: the board is cleared
#   lingering_long  the same for 400 ms: cleared without a wrong click
#   dropped_click_late  the game ignores the 151st click
#   shuffled_lingering  a rearrangement after the 60th pair while removed pairs
#                   linger for 400 ms
#   players_pair_lingering, players_pair_lingering_3500ms, players_pair_lingering_6s
#                   the player removes a pair while removals linger 4, 3.5
#                   or 6 s, at 300 ms a pair: waited for, the board cleared
#                   with no click on it once cleared, one summary of
#                   Pelmora's pairs alone
#   selected_on_tile_dropped, selected_on_tile_dropped_late  the game draws
#                   its selection over the tile and drops a click; the stop box
#                   unticked
#   selected_on_tile_by_player  a tile selected by the player before F4
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

shuffled() {
    plays_disturbed 6 1 --shuffle-after 30
    grep -q ' shuffle$' "$log" || die "the game did not rearrange its tiles"
}

shuffled_lingering() {
    plays_disturbed 8 5 --shuffle-after 60 --remove-delay 400
    grep -q ' shuffle$' "$log" || die "the game did not rearrange its tiles"
}

dropped_click() {
    plays_disturbed 4 2 --drop-click 41
    grep -q ' drop ' "$log" || die "the game did not drop a click"
}

dropped_click_late() {
    plays_disturbed 4 4 --drop-click 151
    grep -q ' drop ' "$log" || die "the game did not drop a click"
}

lingering_pairs() {
    plays_disturbed 0 3 --remove-delay 150
}

lingering_long() {
    plays_disturbed 0 6 --remove-delay 400
}

# Two equal tiles side by side in a row of the deal: pairs a player can
# always remove, one a line, in board order.
adjacent_pairs() {  # <seed>
    wine "$practice" --seed "$1" --print-layout | tr -d '\r' |
        awk '{ for (x = 1; x < NF; x++) if ($x != 0 && $x == $(x + 1)) print x, NR, x + 1, NR }'
}

adjacent_pair() { adjacent_pairs "$1" | tail -n 1; }

# The player removes a pair while Pelmora plays and the game draws removals
# slowly: the player's pair, lingering with its path, is waited for.
players_pair_lingering() { player_removes_a_lingering_pair 4000; }

players_pair_lingering_3500ms() { player_removes_a_lingering_pair 3500; }
players_pair_lingering_6s() { player_removes_a_lingering_pair 6000; }

player_removes_a_lingering_pair() {  # <ms the game draws a removal>
    local seed=8 pair candidates attempt taken=0
    candidates=$(adjacent_pairs "$seed")
    [ -n "$candidates" ] || die "no adjacent pair in deal $seed"
    speed=300
    removal_drawn_ms=$1
    open_and_start "$seed" --remove-delay "$1"
    wait_for_log ' click ' 10 || die "no click came"
    # A pair Pelmora has not clicked yet, the last in board order, clicked
    # between two of Pelmora's pairs as a player would (clicks that fell
    # between a pair's two would make neither pair). Pelmora may still take
    # it first, in the moment between choosing and clicking: the player's
    # two clicks then land on a pair going, and the player tries another.
    for attempt in 1 2 3 4; do
        pair=$(awk 'NR == FNR { if ($2 == "click") clicked[$5 " " $6] = 1; next }
                    !(($1 " " $2) in clicked) && !(($3 " " $4) in clicked) { last = $0 } END { print last }' "$log" - <<<"$candidates")
        [ -n "$pair" ] || die "no adjacent pair left for the player"
        read -r ax ay bx by <<<"$pair"
        drive click-cells-after-pair "$(winepath -w "$log")" "$ax" "$ay" "$bx" "$by" >/dev/null ||
            die "cannot click the game"
        sleep 0.5
        # The player's pair: its first tile selected, the second removing it,
        # one right after the other.
        if awk -v ax="$ax" -v ay="$ay" -v bx="$bx" -v by="$by" '
            $2 != "click" { next }
            selected && $5 == bx && $6 == by && $7 == "remove" { found = 1; exit }
            { selected = $5 == ax && $6 == ay && $7 == "select" }
            END { exit !found }' "$log"; then
            taken=1
            break
        fi
    done
    [ "$taken" = 1 ] || die "Pelmora took each pair the player chose first"
    clear_timeout_s=60
    expect_played_out "$left" "$top" -v loose=1
    # The player's pair was the player's: the summary counts Pelmora's alone.
    not_pelmoras=1
    # Pelmora's clicks on the pair while it is drawn going are refused;
    # each failed try of the player's is two more.
    expect_wrong_at_most $((2 * attempt))
}

# With the stop box unticked: the board is cleared, Pelmora goes on looking,
# and F4 stops it.
cleared_unticked() {  # <wrong at most> <seed> <practice options...>
    local most=$1
    shift
    start_game "$@"
    start_pelmora
    set_speed
    drive press-f4 >/dev/null || die "cannot press F4"
    wait_for_log ' cleared$' "$clear_timeout_s" || die "the board was not cleared within ${clear_timeout_s} s"
    sleep 0.5
    drive wait-title started 1000 >/dev/null || die "Pelmora stopped although the stop box is unticked"
    figures=$(awk -v left="$left" -v top="$top" -v cleared=1 -v partner_floor=0 -v loose=1 -f "$checker" "$log") \
        || die "the log breaks the rules"
    echo "$scenario: $figures"
    expect_wrong_at_most "$most"
    drive press-f4 >/dev/null
}

# The game draws its selection over the tile itself, and drops a click.
selected_on_tile_dropped() { cleared_unticked 4 2 --select-look tile --drop-click 41; }

selected_on_tile_dropped_late() { cleared_unticked 4 6 --select-look tile --drop-click 152; }

# A tile the player selected before F4, drawn selected over itself.
selected_on_tile_by_player() {
    local pair
    start_game 9 --select-look tile
    pair=$(adjacent_pair 9)
    [ -n "$pair" ] || die "no adjacent pair in deal 9"
    read -r ax ay bx by <<<"$pair"
    drive click-cells "$ax" "$ay" >/dev/null || die "cannot click the game"
    wait_for_log ' select$' 5 || die "the player's click selected nothing"
    start_pelmora
    drive tick-stop-at-end || die "cannot tick stopWhenDoneBox"
    set_speed
    start_click_watch
    drive press-f4 >/dev/null || die "cannot press F4"
    expect_played_out "$left" "$top" -v loose=1
    expect_wrong_at_most 2
}

play_scenario
