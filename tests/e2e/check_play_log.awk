# Checks the practice game's log of a game that Pelmora played, judging only
# by what the game saw:
#   - every click falls on a cell, at exactly the middle of its tile,
#     (31x - 4, 35y + 165) from the corner of the game window's rectangle as
#     it was when the clicking started (-v left=, top=), wherever the window
#     has moved since, moved by where the game draws its board
#     (-v board_dx=, board_dy=, from its --board-offset);
#   - clicks come in pairs: the first one selects a tile, the second one, on a
#     later cell (cellIndex order) and at least -v partner_floor= ms (default
#     9) after it, removes the pair;
#   - with -v cleared=1, the board ends cleared.
# With -v moved=1 it also asks that some clicks came after the window moved.
# With -v follow=1 a click's place is judged from the window's corner where
# the window stood at that click (the clicks follow a moved window).
# With -v places=0 a click's exact place is not judged, only its cell (a
# revision measured for comparison may click elsewhere on its tiles).
# With -v loose=1 the select/remove order of pairs is not judged: a game that
# drops a click, reshuffles, or moves while a click is on its way breaks the
# pairing, and only the places count.
# Prints one line of figures:
#   pairs <n> tiles_left <n> first_click <ms> last_click <ms> median_pair_gap <ms>
#   min_partner_gap <ms> median_partner_gap <ms> last_partner_gap <ms>
# (the last is the board's last pair: its partner after its first click).
# The game stamps a click when it handles it; a click that arrives while the
# game is still drawing the previous one is stamped late, so the partner
# floor holds only at speeds that leave the game idle before each pair.
# Log lines: "<ms> deal <pairs> <types> <source>", "<ms> window <left> <top>",
# "<ms> click <wx> <wy> <cx> <cy> <outcome>", "<ms> cleared"; a removal of a
# marked tile (--marks) is logged "item" instead of "remove". A pair the game
# drops on its board ("<ms> add <x1> <y1> <x2> <y2> <type>", --add-after)
# belongs to the board in play: it is one more pair to remove before the
# board is cleared. A pair the game removes by itself ("<ms> bomb ...") is
# not the player's: one pair fewer to remove. While the board is drawn
# mirrored ("mirror" .. "unmirror") cell x is drawn in column 20 - x. The
# other props' lines (facedown, faceup, dim, undim, fog, tint, ...) change
# nothing the log judges.

function fail(message) {
    print "log line " NR ": " message > "/dev/stderr"
    failures++
}

function cell_index(x, y) { return (y - 1) * 19 + x }

function on_a_cell_point(wx, wy) { wx -= board_dx; wy -= board_dy; return (wx + 4) % 31 == 0 && (wx + 4) / 31 >= 1 && (wx + 4) / 31 <= 19 && (wy - 165) % 35 == 0 && (wy - 165) / 35 >= 1 && (wy - 165) / 35 <= 11 }

function sort(values, n,    i, j, v) {
    for (i = 2; i <= n; i++) { v = values[i]; for (j = i - 1; j >= 1 && values[j] > v; j--) values[j + 1] = values[j]; values[j + 1] = v }
}

function median(values, n) {
    if (n == 0) return 0
    return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
}

BEGIN { board_dx += 0; board_dy += 0; if (partner_floor == "") partner_floor = 9; pairs_dealt = -1; clicks = 0; removed = 0; failures = 0; moves = 0; clicks_after_move = 0 }

$2 == "deal" { pairs_dealt = $3 + 0 }

$2 == "add" { pairs_dealt++ }

$2 == "bomb" { pairs_dealt-- }

$2 == "mirror" { mirrored = 1 }
$2 == "unmirror" || $2 == "deal" { mirrored = 0 }

$2 == "window" {
    if (seen_window && ($3 != window_left || $4 != window_top)) { moves++; shift_x = $3 - window_left; shift_y = $4 - window_top }
    window_left = $3 + 0; window_top = $4 + 0; seen_window = 1
}

$2 == "click" {
    clicks++
    if (clicks == 1) first_click = $1 + 0
    last_click = $1 + 0
    if (moves > 0) clicks_after_move++
    # Sent before a move and handled after it, a click was placed from where
    # the window stood before: it is still on the game, one move away from
    # its cell.
    if (follow && moves > 0 && on_a_cell_point($3 + shift_x, $4 + shift_y)) { in_flight++; next }
    if ($5 == "-" || $6 == "-") { fail("click at window point " $3 "," $4 " missed the board"); next }
    cx = $5 + 0; cy = $6 + 0
    screen_x = window_left + $3; screen_y = window_top + $4
    want_x = (follow ? window_left : left) + 31 * (mirrored ? 20 - cx : cx) - 4 + board_dx; want_y = (follow ? window_top : top) + 35 * cy + 165 + board_dy
    if (places != "0" && (screen_x != want_x || screen_y != want_y))
        fail("click on cell " cx "," cy " at screen " screen_x "," screen_y ", expected " want_x "," want_y)
    if (loose) { if ($7 == "remove" || $7 == "item") removed++; next }
    if (clicks % 2 == 1) {
        if ($7 != "select") fail("first click of a pair was '" $7 "', expected 'select'")
        first_index = cell_index(cx, cy); first_time = $1 + 0
        pair_start[++pair_count] = first_time
    } else {
        if ($7 != "remove" && $7 != "item") fail("second click of a pair was '" $7 "', expected 'remove'")
        else removed++
        if (cell_index(cx, cy) <= first_index) fail("partner cell " cx "," cy " comes before the first tile")
        partner_gaps[++partner_count] = $1 - first_time
        last_partner_gap = $1 - first_time
        if ($1 - first_time < partner_floor) fail(sprintf("partner clicked %.3f ms after the first tile", $1 - first_time))
    }
}

$2 == "cleared" { was_cleared = 1 }

END {
    if (pairs_dealt < 0) fail("no deal line")
    if (clicks % 2 == 1 && !loose) fail("the last pair has only its first click")
    if (cleared && !was_cleared) fail("the board was not cleared: " removed " of " pairs_dealt " pairs removed")
    if (moved && moves == 0) fail("the window never moved")
    if (moved && clicks_after_move == 0) fail("no click came after the window moved")

    # Gaps between the starts of consecutive pairs.
    n = 0
    for (i = 2; i <= pair_count; i++) gaps[++n] = pair_start[i] - pair_start[i - 1]
    sort(gaps, n)
    sort(partner_gaps, partner_count)

    printf "pairs %d tiles_left %d first_click %.3f last_click %.3f median_pair_gap %.3f min_partner_gap %.3f median_partner_gap %.3f last_partner_gap %.3f\n",
        removed, 2 * (pairs_dealt - removed), first_click, last_click, median(gaps, n),
        partner_count ? partner_gaps[1] : 0, median(partner_gaps, partner_count), last_partner_gap
    exit failures > 0
}
