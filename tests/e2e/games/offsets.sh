#!/usr/bin/env bash
# End-to-end games: a board drawn away from the usual place in its window.
# Each is one line in ../scenarios.txt; the helpers they share are in lib.sh.
#   offsets.sh <scenario> <pelmora.exe> <pelmora-practice.exe> <e2e_driver.exe> <work-dir>
#   offset_beyond   a board 16 px right, then 18 px up: F4 is refused and the
#                   status says the board is out of reach
#   offset_0_3, offset_5_0, offset_m4_m7, offset_11_m13, offset_m15_17,
#   offset_15_m17   the game draws its board that far from the usual place
#                   (--board-offset DX,DY; m is minus): a small board cleared
#                   with no wrong click, each click at the middle of its tile
#   offset_status   the status line names the offset while the run plays
#   offset_rounds   two full boards 4 px lower, a shuffle and the panel
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The game draws its board away from the usual place in its window, as
# another frame, caption or version of the real game does: Pelmora finds it
# and clears it with no wrong click, every click at the middle of its tile.
board_offset() {  # <dx> <dy>
    local dx=$1 dy=$2
    open_and_start 4 --pairs 16 --board-offset "$dx,$dy"
    expect_played_out "$left" "$top" -v board_dx="$dx" -v board_dy="$dy"
    [ "$(wrong_clicks)" = 0 ] || die "$(wrong_clicks) wrong clicks"
}

offset_0_3() { board_offset 0 3; }
offset_5_0() { board_offset 5 0; }
offset_m4_m7() { board_offset -4 -7; }
offset_11_m13() { board_offset 11 -13; }
offset_m15_17() { board_offset -15 17; }
offset_15_m17() { board_offset 15 -17; }

# While it plays a moved board, the status line says where it found it.
offset_status() {
    speed=300
    open_and_start 5 --pairs 8 --board-offset -9,6
    expect_status "棋盘位置偏移(-9,6)像素，已按实际位置读取和点击"
    expect_played_out "$left" "$top" -v board_dx=-9 -v board_dy=6
    [ "$(wrong_clicks)" = 0 ] || die "$(wrong_clicks) wrong clicks"
}

# Two full boards with a shuffle and the panel between them, on a board 4 px
# lower: both cleared with one F4, the panel never clicked, every click at
# the middle of its tile, and no more wrong clicks in a round than `shuffled`
# allows a board at the usual place (the clicks on their way when the tiles
# are rearranged).
offset_rounds() {
    start_game 7 --rounds 2 --shuffle-after 30 --board-offset 0,4
    start_pelmora
    set_speed
    drive press-f4 >/dev/null || die "cannot press F4"
    wait_for_boards_cleared 2 45
    sleep 1
    expect_no_panel_click
    awk -v left="$left" -v top="$top" -v board_dy=4 -v loose=1 -f "$checker" "$log" >/dev/null \
        || die "a click off the middle of its tile"
    awk '$2 == "deal" { round++ } $2 == "click" && ($7 == "reject" || $7 == "miss") { wrong[round]++ }
         END { for (r = 1; r <= round; r++) if (wrong[r] > 6) { print "round " r ": " wrong[r] " wrong clicks"; bad++ }; exit bad > 0 }' "$log" \
        || die "too many wrong clicks in a round"
    echo "$scenario: 2 boards cleared, $(wrong_clicks) wrong clicks"
}

# A board drawn a pixel beyond where Pelmora looks (16 px right, then 18 px
# up): F4 is refused, nothing is clicked, and the status says the board is
# out of reach and what to do.
offset_beyond() {
    local beyond="棋盘离通常位置超过半格，无法读取：请换用Windows默认主题（标准边框和标题栏）后再按F4，见说明"
    start_game 5 --board-offset 16,0
    start_pelmora
    expect_refused_start "$beyond"
    drive close-game >/dev/null || die "cannot close the game"
    start_game 5 --board-offset 0,-18
    expect_refused_start "$beyond"
    echo "$scenario: refused with '$beyond'"
}

play_scenario
