#!/usr/bin/env bash
# Pelmora plays the practice game under Wine; the game's own log is the judge.
#   play_scenario.sh <scenario> <pelmora.exe> <pelmora-practice.exe> <e2e_driver.exe> <work-dir>
# Scenarios:
#   plays           a seeded full deal, cleared after one F4
#   no_game_first   F4 with no game open clicks nothing, does not start and
#                   says so; then the game opens, F4 starts, the board is cleared
#   moved_window    the game window moves while Pelmora runs: the clicks follow
#                   it, every one on the game, and the board is cleared
#   closed_mid_game the game closes mid-game: no click lands anywhere else,
#                   Pelmora stops and says why
#   covered_mid_game another window comes over the board mid-game and stays:
#                   no click lands on it, Pelmora waits and says so, and
#                   stops after 5 s with the usual text
#   pop_up_200ms, pop_up_200ms_focus, pop_up_2s_focus, pop_up_1s_early
#                   a window pops up over part of the board for a while at
#                   a chosen click, taking the focus or not: no click on it,
#                   the board cleared with at most 2 wrong clicks
#   pop_ups_many    40 pop-ups of 20 to 300 ms at random over three boards
#   pop_up_storm    200 pop-ups of 1 to 20 ms, 1 to 40 ms apart, over two boards
#   idle_first_click  F4 25 s after Pelmora opened: no wrong click
#   restart_any_moment  F4 stops and F4 again 0.05 to 0.4 s later starts,
#                   removals drawn for 250 ms, 60 ms a pair
#   restart_remove_1s  the same 0.15 and 0.4 s later with removals drawn 1 s,
#                   at the fastest speed
#   offset_beyond   a board 16 px right, then 18 px up: F4 is refused and the
#                   status says the board is out of reach
#   minimized_first F4 while the game is minimised clicks nothing and learns
#                   nothing; restored, with Pelmora's window dragged over the
#                   board, F4 moves that window aside and clears the board
#   shuffled        the game rearranges its tiles after the 30th pair, as its
#                   重列 item does: Pelmora looks again and clears the board
#   dropped_click   the game ignores the 41st click: Pelmora looks again and
#                   clears the board
#   lingering_pairs a removed pair stays drawn for 150 ms: the board is cleared
#   lingering_long  the same for 400 ms: cleared without a wrong click
#   dropped_click_late  the game ignores the 151st click
#   shuffled_lingering  a rearrangement after the 60th pair while removed pairs
#                   linger for 400 ms
#   rounds          three boards in a row with a panel between them, the stop
#                   box unticked and one F4: all cleared, the panel never clicked
#   stuck_deal, stuck_deal_other  deals on which removing the first pair in
#                   row order gets stuck (seeds 14 and 56, found with
#                   practice_greedy_clear): the planner clears them, one F4
#   two_games       the game F4 started on closes mid-game: Pelmora stops and
#                   never clicks the other game window with the same title
#   speed_zero      a speed box reading 0: F4 does not start, the controls stay
#                   enabled and the status says the speed is not valid
#   frozen_1s, frozen_1500ms, frozen_3s, frozen_twice  the game handles no
#                   message for a while after a click (at the 40th, 77th,
#                   151st, 2nd and 199th): cleared with one F4, few wrong
#                   clicks, no cell clicked more than twice meanwhile
#   frozen_long     the game freezes for 30 s: Pelmora stops and says the game
#                   does not answer, with no storm of clicks
#   players_pair_lingering, players_pair_lingering_3500ms, players_pair_lingering_6s
#                   the player removes a pair while removals linger 4, 3.5
#                   or 6 s, at 300 ms a pair: waited for, the board cleared
#                   with no click on it once cleared, one summary of
#                   Pelmora's pairs alone
#   quick_restart   F4 stops and F4 again 0.1 s later starts while pairs linger
#   rounds_last_click_lost  the last click of a board is lost before the next
#                   round's panel: no click on the panel
#   selected_on_tile_dropped, selected_on_tile_dropped_late  the game draws
#                   its selection over the tile and drops a click; the stop box
#                   unticked
#   selected_on_tile_by_player  a tile selected by the player before F4
#   hover_look, vanish_frames, marked_tiles, hover_selected_shuffled,
#   every_look, every_look_other  what real games draw over their tiles:
#                   the pointer's highlight, fading removals, badges, the
#                   selection over the tile, alone and together
#   chosen_key      hotkey=Ctrl+F9 in pelmora.ini: Ctrl+F9 starts and stops as
#                   F4 does, F4 does nothing, the texts name Ctrl+F9
#   key_dialog      a bare letter, Enter, Ctrl+Tab, Ctrl+Space, Alt+Enter, Ctrl+C,
#                   Ctrl+A, Shift+Space, Alt+F4, Ctrl+Shift+F, Ctrl+Shift+Left,
#                   Ctrl+Shift+Home, Ctrl+Shift+PageDown, Ctrl+Shift+T,
#                   Ctrl+Alt+Num1 and F12 are refused in
#                   the hot key dialog with a reason and F4 stays; Shift+F2 is taken, and
#                   after a restart Shift+F2 clears the board
#   key_held        the key chosen on the command line is held by another
#                   program: the status says so, and the key works through the hook
#   held_key_downs  16 key-downs of F4 without a key-up, then 20 of Ctrl+F9
#                   (chosen in the dialog): each starts the run once, it keeps
#                   playing, and the next press stops it
#   held_key_autorepeat  F4 held 1.5 s on the keyboard (X autorepeat): one
#                   start, the run keeps playing, the next press stops it
#   hint_plays, hint_stuck_deal, hint_stuck_deal_other  hint mode (hint=1):
#                   F4 clicks nothing and frames a pair; a player who clicks
#                   only the framed tiles clears the deal (seeds 1, 14, 56);
#                   prints the time from F4 to the first frames; with
#                   PELMORA_HINT_SHOT=<png> also saves a screenshot of the frames
#   hint_follows    hint mode: the frames follow a moved game, go while
#                   another window covers the board and come back after
#   rounds_summary  rounds with the box unticked: after each board the status
#                   says its pairs and time, as the game's log has them
#   offset_0_3, offset_5_0, offset_m4_m7, offset_11_m13, offset_m15_17,
#   offset_15_m17   the game draws its board that far from the usual place
#                   (--board-offset DX,DY; m is minus): a small board cleared
#                   with no wrong click, each click at the middle of its tile
#   offset_status   the status line names the offset while the run plays
#   offset_rounds   two full boards 4 px lower, a shuffle and the panel
#   hint_offset     hint mode on a moved board: the frames' middles clear it

#   summary_shuffled_full  a full board rearranged after 50 pairs: its summary
#   rounds_shuffled, rounds_hover, rounds_no_interlude, rounds_frozen_end
#                   3 rounds of 20 pairs: rearranged in round 2; the pointer's
#                   highlight; no pause between rounds; freezes at clicks 40 to
#                   42, click 39 lost and a rearrangement after 19 pairs (no
#                   click on the panel): one summary per round, each the log's
#   hint_summary    hint mode, box ticked: the player clears a 6-pair board
#                   by the frames; the status says 本局完成：消除6对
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
#   hint_face_down  hint mode while the tiles are face-down for 4 s: the
#                   frames go on from memory, the player clears the board
#                   by them with no wrong click
# After every scenario, each board summary Pelmora showed is set against the
# game's log (check_summaries.awk).
# Disturbed games are also judged on their wrong clicks: the game's `reject`
# and `miss` lines, clicks it could not use.
# Needs DISPLAY and WINEPREFIX (source scripts/wine-env.sh). Prints the play's
# figures; for `plays`, also the time from the F4 press to the first click.
#   PELMORA_SPEED=<ms>|fastest   milliseconds per pair (default: fastestButton's fastest)
#   PELMORA_CHECK_PLACES=0       a click's place on its tile is not judged (for
#                                measuring older revisions that clicked elsewhere)
#   PELMORA_WATCH_CLICKS=0       no mouse hook: its round trips slow every click
#                                down, so timing runs go without it (and without
#                                the spacing check it gives)
#
# The game's log judges every click's place, the pairs and their order. The
# time from a pair's first click to its partner (at least 9 ms) is judged on
# the times a low-level mouse hook sees: the game stamps a click when it
# handles it, and a first click that arrives while the game still redraws
# the previous pair is stamped late, which shortens the gap in its log.
set -euo pipefail

scenario=$1 pelmora=$2 practice=$3 driver=$4 work=$5
left=0 top=0
checker="$(cd "$(dirname "$0")" && pwd)/check_play_log.awk"
summary_checker="$(cd "$(dirname "$0")" && pwd)/check_summaries.awk"
# Pairs in the game's log that Pelmora's summary does not count: the
# scenario's player removed them, or a run stopped before the one that said it.
not_pelmoras=0
clear_timeout_s=${PELMORA_CLEAR_TIMEOUT_S:-20}
speed=${PELMORA_SPEED:-fastest}
watch_clicks=${PELMORA_WATCH_CLICKS:-1}
mkdir -p "$work"
# A copy of its own in the scenario's folder: its pelmora.ini is the
# scenario's alone, whatever runs beside it.
cp "$pelmora" "$work/pelmora.exe"
pelmora="$work/pelmora.exe"
log="$work/practice.log"
rm -f "$log"

started_pids=()
finish() {
    local status=$? pid
    # A command that failed where no check says why (set -e) still ends the
    # scenario red: it says so, with what the game and Pelmora showed.
    if [ "$status" != 0 ] && [ "${failure_told:-0}" = 0 ]; then
        echo "FAIL ($scenario): a step failed without a reason of its own (exit $status)" >&2
        [ -f "$log" ] && { echo "--- practice log (last lines)" >&2; tail -n 8 "$log" >&2; }
        echo "--- Pelmora: $(wine "$driver" state 2>&1 | tr -d '\r' | head -n 2 | tr '\n' ' ')" >&2
    fi
    # Killing a wine launcher does not end the Windows program at once: close
    # the windows first, so that none is left for the next scenario to find.
    wine "$driver" close-all >/dev/null 2>&1 || true
    for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${started_pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap finish EXIT

drive() { wine "$driver" "$@" | tr -d '\r'; }
die() {
    failure_told=1
    echo "FAIL ($scenario): $*" >&2
    [ -f "$log" ] && { echo "--- practice log (last lines)" >&2; tail -n 8 "$log" >&2; }
    echo "--- Pelmora: $(wine "$driver" state 2>/dev/null | tr -d '\r' | head -n 1), status: $(wine "$driver" status 2>/dev/null | tr -d '\r')" >&2
    exit 1
}

# Starts the game; sets left and top to its window's corner.
start_game() {  # <seed> [practice options...]
    local seed=$1
    shift
    wine "$practice" --seed "$seed" --log "$(winepath -w "$log")" "$@" >"$work/practice.out" 2>&1 &
    started_pids+=($!)
    local corner
    corner=$(drive wait-game 20000) || die "the practice game did not open"
    read -r left top <<<"$corner"
    # Shown: from now on every move of the window is logged.
    wait_for_log ' window ' 10 || die "the practice game did not log its window"
}

# pelmora.ini holds only what a scenario puts into ini_lines ("key=value"
# lines), or nothing; pelmora_args go on its command line.
ini_lines=""
pelmora_args=()
start_pelmora() {
    local ini
    ini="$(dirname "$pelmora")/pelmora.ini"
    rm -f "$ini"  # every game from today's defaults
    [ -z "$ini_lines" ] || printf '[Pelmora]\r\n%s\r\n' "$ini_lines" >"$ini"
    restart_pelmora
}

# Starts Pelmora on the settings file as it stands.
status_log="$work/status.txt"
rm -f "$status_log"
restart_pelmora() {
    PELMORA_TEST_STATUS_LOG="$(winepath -w "$status_log")" wine "$pelmora" "${pelmora_args[@]}" >"$work/pelmora.out" 2>&1 &
    started_pids+=($!)
    drive wait-pelmora 20000 || die "Pelmora did not open"
}

wait_for_log() {  # <pattern> <seconds>
    local deadline=$((SECONDS + $2))
    until grep -q -- "$1" "$log" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# Watches every click from before F4 until Pelmora stops by itself.
start_click_watch() {
    [ "$watch_clicks" = 1 ] || return 0
    # Straight to the file, unfiltered: a pipe would hold "watching" back.
    # A watcher that ends without watching is started again (twice at most);
    # one that never watches says why, from its own words.
    local attempt deadline
    for attempt in 1 2 3; do
        wine "$driver" watch-clicks 60000 --times --until-stopped >"$work/clicks.txt" 2>"$work/clicks.err" &
        click_watcher=$!
        started_pids+=($click_watcher)
        deadline=$((SECONDS + 20))
        until grep -q '^watching' "$work/clicks.txt" 2>/dev/null; do
            if ! kill -0 "$click_watcher" 2>/dev/null; then
                grep -q '^watching' "$work/clicks.txt" 2>/dev/null && return 0
                echo "the mouse watcher ended before watching (try $attempt): $(tr -d '\r' <"$work/clicks.err")" >&2
                break
            fi
            [ $SECONDS -lt $deadline ] || die "cannot watch the mouse: the watcher did not start within 20 s"
            sleep 0.05
        done
        grep -q '^watching' "$work/clicks.txt" 2>/dev/null && return 0
        sleep 0.5
    done
    die "cannot watch the mouse: $(tr -d '\r' <"$work/clicks.err")"
}

# The clicks the hook saw are the game's clicks, in pairs, each partner at
# least 9 ms after its first click.
# A game that breaks the pairing (-v loose=1 among the checker options) is
# judged on the count alone: the hook saw no click that the game did not.
expect_spaced_clicks() {  # [checker options...]
    [ "$watch_clicks" = 1 ] || return 0
    local paired=1
    case " $* " in *" loose=1 "*) paired=0 ;; esac
    wait "$click_watcher" || die "the click watcher failed"
    sleep 0.5  # the game logs a click when it handles it
    # A click checked on the game just before a player drags the game away
    # is on its way while the window moves; it may find the window gone from
    # under it. Only clicks within the drag (moving_from .. moving_to, counter
    # ms, set by the scenario) may be missing from the game's log.
    # Under load Wine can skip the hook for some clicks (docs/wine-restored-window.md):
    # a click the game logged and the hook missed is no click elsewhere, but it
    # shifts the hook's pairs, so their spacing is then not judged.
    awk -v logged="$(($(click_lines) + $(grep -c ' drop ' "$log" || true)))" -v paired="$paired" \
        -v from="${moving_from:-0}" -v to="${moving_to:-0}" '
        $1 == "click" { n++; if ($2 >= from - 50 && $2 <= to + 50) in_flight++
                        if (!paired) next; if (n % 2) first = $2; else if ($2 - first < 9) { close_pairs = close_pairs sprintf("partner %.3f ms after its first click\n", $2 - first); spacing_bad++ } }
        END { if (n > logged + in_flight) { print n " clicks seen, " logged " in the game log"; bad++ }
              else if (n < logged) print "the hook missed " logged - n " of " logged " clicks; their spacing is not judged" > "/dev/stderr"
              else if (spacing_bad) { printf "%s", close_pairs; bad++ }
              exit bad > 0 }' <(tr -d '\r' <"$work/clicks.txt") \
        || die "the clicks were not spaced as they should be"
}

set_speed() {
    if [ "$speed" = fastest ]; then drive fastest; else drive speed "$speed"; fi
}

click_lines() { grep -c ' click ' "$log" 2>/dev/null || true; }

# The status line under the controls reads exactly this within 5 s (a stop
# that left a flight recording says where after its own words).
expect_status() {
    local deadline=$((SECONDS + 5)) now
    until now=$(drive status) && [ "${now%%；运行记录已保存到：*}" = "$1" ]; do
        [ $SECONDS -lt $deadline ] || die "status is '$now', expected '$1'"
        sleep 0.1
    done
}

# Pelmora is not running: its title never said started, and its speed
# controls are all enabled.
expect_not_started() {
    local state
    state=$(drive state)
    printf '%s\n' "$state" | grep -q '^title 已经开始自动点击' && die "Pelmora started: $state"
    [ "$(printf '%s\n' "$state" | grep -c ' enabled$')" = 4 ] || die "speed controls not all enabled: $state"
}

# F4 while something keeps Pelmora from playing: no click in 1.5 s, no start,
# and the status says why.
expect_refused_start() {  # <status>
    local clicks
    wine "$driver" watch-clicks 1500 >"$work/refused-clicks.out" &
    local watcher=$!
    started_pids+=($watcher)
    sleep 0.3
    drive press-f4 >/dev/null || die "cannot press F4"
    expect_status "$1"
    wait "$watcher" || die "cannot watch the mouse"
    clicks=$(tail -n 1 "$work/refused-clicks.out" | tr -d '\r')
    [ "$clicks" = 0 ] || die "$clicks clicks happened after a refused F4"
    expect_not_started
}


# The board is cleared and Pelmora has stopped by itself with its speed
# controls back; then the log must pass every check.
expect_played_out() {  # <left> <top> [checker options...]
    local left=$1 top=$2
    shift 2
    wait_for_log ' cleared$' "$clear_timeout_s" || die "the board was not cleared within ${clear_timeout_s} s"
    # Pelmora stops once the board shows empty: a game that draws removals
    # long shows the last pairs going for that much longer.
    drive wait-title stopped $((5000 + ${removal_drawn_ms:-0})) || die "Pelmora did not stop by itself"
    local state read=0
    state=$(wine "$driver" state 2>&1) || read=$?
    state=${state//$'\r'/}
    [ "$read" = 0 ] || die "cannot read Pelmora's controls (exit $read): $state"
    [ "$(printf '%s\n' "$state" | grep -c ' enabled$')" = 4 ] || die "speed controls not all enabled: $state"
    figures=$(awk -v left="$left" -v top="$top" -v cleared=1 -v partner_floor=0 -v places="${PELMORA_CHECK_PLACES:-1}" "$@" \
        -f "$checker" "$log") \
        || die "the log breaks the rules"
    echo "$scenario: $figures"
    expect_spaced_clicks "$@"
}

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

# Opens the game (seed and practice options) and Pelmora, ticks the stop box,
# sets the speed, watches the mouse and presses F4.
open_and_start() {  # <seed> [practice options...]
    start_game "$@"
    start_pelmora
    drive tick-stop-at-end || die "cannot tick stopWhenDoneBox"
    set_speed
    start_click_watch
    drive press-f4 >/dev/null || die "cannot press F4"
}

# Starts playing seed $1 and waits for the first click. At 40 ms a pair the
# game lasts about four seconds: long enough for what the scenario does to
# it mid-game.
start_playing() {
    speed=40
    open_and_start "$1"
    wait_for_log ' click ' 10 || die "no click came"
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

# Clicks the game could not use: refused pairs and clicks on nothing.
wrong_clicks() { grep -cE ' (reject|miss|interlude)$' "$log" || true; }

expect_wrong_at_most() {  # <count>
    local wrong
    wrong=$(wrong_clicks)
    [ "$wrong" -le "$1" ] || die "$wrong wrong clicks (reject, miss), at most $1 allowed"
    echo "$scenario: $wrong wrong clicks (at most $1)"
}

# A game that changes under Pelmora: the board must still be cleared, every
# click on a cell, with at most so many wrong clicks; the pairing of its
# clicks is not judged.
plays_disturbed() {  # <wrong at most> <seed> <practice options...>
    local most=$1
    shift
    open_and_start "$@"
    expect_played_out "$left" "$top" -v loose=1
    expect_wrong_at_most "$most"
}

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

# What real games draw over their tiles (docs/practice.md, "Looks over the
# tiles"), the stop box ticked: the tile under the pointer lit, removed pairs
# shrinking and fading through 8 pictures over 400 ms, 20 tiles with a badge
# (their removal logged `item`). Each: cleared, at most 4 wrong clicks.
# Then all of them together with the selection drawn over the tile and a
# rearrangement, on two deals rearranged at different points: a pair clicked
# while the game rearranges costs a few wrong clicks, at most 6.
hover_look() {
    plays_disturbed 4 3 --hover
}

vanish_frames() {
    plays_disturbed 4 6 --remove-delay 400 --vanish-frames 8
}

marked_tiles() {
    plays_disturbed 4 5 --marks 20
    grep -q ' item$' "$log" || die "no marked tile was removed"
}

# The selection over the tile and the pointer's highlight on the tile it
# rests on, through a reshuffle: the tile left selected and lit reads as no
# tile, and stands for the twin the reshuffle's types are missing.
hover_selected_shuffled() {
    plays_disturbed 4 1 --select-look tile --hover --shuffle-after 30
    grep -q ' shuffle$' "$log" || die "the game did not rearrange its tiles"
}

every_look() {  # [seed] [pairs before the rearrangement]
    # Every drawing at once with a rearrangement: a pair refused as the
    # tiles move may go later through a selection the look cannot read, and
    # the summary may be off by a pair or two (the wrong clicks allow six).
    summary_slack=2
    plays_disturbed 6 "${1:-1}" --select-look tile --hover --remove-delay 400 --vanish-frames 8 --marks 20 \
        --shuffle-after "${2:-30}"
    grep -q ' shuffle$' "$log" || die "the game did not rearrange its tiles"
}

every_look_other() { every_look 6 55; }

# A deal that the row-order rule leaves with tiles and no pair: cleared
# after one F4, every pair clicked as the rules put it.
stuck_deal() {  # [seed]
    open_and_start "${1:-14}"
    expect_played_out "$left" "$top"
}

stuck_deal_other() { stuck_deal 56; }

# Left on across rounds, as a player does with the stop box unticked: every
# board is cleared after one F4, and no click falls on the panel between.
# Waits until the game's log shows this many boards cleared.
wait_for_boards_cleared() {  # <boards> <seconds>
    local deadline=$((SECONDS + $2))
    until [ "$(grep -c ' cleared$' "$log")" -ge "$1" ]; do
        [ $SECONDS -lt $deadline ] || die "only $(grep -c ' cleared$' "$log") of $1 boards cleared"
        sleep 0.2
    done
}

expect_no_panel_click() {
    local panel
    panel=$(grep -c ' interlude$' "$log" || true)
    [ "$panel" = 0 ] || die "$panel clicks on the panel between rounds"
}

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

speed_zero() {
    start_game 1
    start_pelmora
    drive speed 0 || die "cannot type the speed"
    expect_refused_start "速度无效，毫秒数须为1到60000的整数"
    [ "$(click_lines)" = 0 ] || die "the game logged clicks"
    echo "$scenario: not started, controls enabled"
}

# A game frozen after a click (its process handles no message for a while,
# then every click that queued, in order): cleared with no second F4, few
# wrong clicks, and no cell clicked more than twice in what queued.
frozen() {  # <seed> <freeze options...>
    plays_disturbed 4 "$@"
    grep -q ' thaw$' "$log" || die "the game did not freeze"
    # The clicks that queued are logged in a burst right after the thaw.
    awk '$2 == "thaw" { burst = $1 + 150 } $2 == "click" && $1 <= burst && $5 != "-" { n[$5 "," $6]++ }
         END { for (c in n) if (n[c] > 2) { print "cell " c " clicked " n[c] " times while the game was frozen"; bad++ }
               exit bad > 0 }' "$log" || die "a cell was clicked more than twice while the game was frozen"
}
frozen_1s() { frozen 162 --freeze-after 40 --freeze-ms 1000; }
frozen_1500ms() { frozen 3 --freeze-after 77 --freeze-ms 1500; }
frozen_3s() { frozen 11 --freeze-after 151 --freeze-ms 3000; }
frozen_twice() { frozen 21 --freeze-after 2 --freeze-after 199 --freeze-ms 1000; }

# A game frozen for good (30 s): Pelmora stops and says the game does not
# answer, without a storm of clicks into the frozen game.
frozen_long() {
    local before seen
    open_and_start 5 --freeze-after 60 --freeze-ms 30000
    wait_for_log ' freeze ' 20 || die "the game did not freeze"
    before=$(click_lines)
    drive wait-title stopped 15000 || die "Pelmora did not stop while the game stayed frozen"
    expect_status "游戏没有响应点击，已停止"
    wait "$click_watcher" || die "the click watcher failed"
    seen=$(tail -n 1 "$work/clicks.txt" | tr -d '\r')
    [ $((seen - before)) -le 8 ] || die "$((seen - before)) clicks went to the frozen game"
    echo "$scenario: stopped, $((seen - before)) clicks after the game froze"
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

# A key press that starts nothing: no click in 1.5 s, no start.
expect_key_does_nothing() {  # <key>
    local clicks
    wine "$driver" watch-clicks 1500 >"$work/idle-clicks.out" &
    local watcher=$!
    started_pids+=($watcher)
    sleep 0.3
    drive press-key "$1" >/dev/null || die "cannot press $1"
    wait "$watcher" || die "cannot watch the mouse"
    clicks=$(tail -n 1 "$work/idle-clicks.out" | tr -d '\r')
    [ "$clicks" = 0 ] || die "$clicks clicks after $1"
    expect_not_started
}

hint_of() { printf '%s开始停止(要修改速度，请先停止再开始)' "$1"; }

chosen_key() {
    ini_lines="hotkey=Ctrl+F9"
    start_game 1
    start_pelmora
    expect_status "$(hint_of Ctrl+F9)"
    drive tick-stop-at-end || die "cannot tick stopWhenDoneBox"
    speed=40
    set_speed
    expect_key_does_nothing F4
    # Started and stopped by Ctrl+F9, as F4 does it.
    drive press-key Ctrl+F9 >/dev/null || die "cannot press Ctrl+F9"
    wait_for_log ' click ' 10 || die "Ctrl+F9 did not start the clicking"
    drive wait-title started 2000 || die "the title does not say started"
    drive press-key Ctrl+F9 >/dev/null || die "cannot press Ctrl+F9"
    drive wait-title stopped 2000 || die "Ctrl+F9 did not stop the clicking"
    expect_status "$(hint_of Ctrl+F9)"
    pairs_before_this_run
    speed=fastest
    set_speed
    start_click_watch
    drive press-key Ctrl+F9 >/dev/null || die "cannot press Ctrl+F9"
    expect_played_out "$left" "$top" -v loose=1
}

expect_refused_key() {  # <key> <reason>
    local answer
    answer=$(drive choose-key "$1") || die "cannot choose $1 in the dialog"
    [ "$answer" = "refused $2" ] || die "choosing $1: '$answer', expected 'refused $2'"
}

key_dialog() {
    local ini
    ini="$(dirname "$pelmora")/pelmora.ini"
    start_game 2
    start_pelmora
    local two="除F1到F24外，其他键须与Ctrl、Alt、Shift中的两个同按（如Ctrl+Alt+P），以免占用打字和输入法的键（如Ctrl+C、Ctrl+空格）"
    local key
    for key in A Enter Ctrl+Tab Ctrl+Space Alt+Enter Ctrl+C Ctrl+A Shift+Space; do expect_refused_key "$key" "$two"; done
    expect_refused_key Alt+F4 "Alt+F4、Shift+F10、Ctrl+Shift+Esc等是Windows自己的键，不能用作热键"
    expect_refused_key Ctrl+Shift+F "Ctrl+Shift+F、Ctrl+Shift或Alt+Shift加数字是输入法的键，不能用作热键"
    local moving="方向键、Home、End、PageUp、PageDown加Ctrl、Alt、Shift是选择文字和移动光标的键（如Ctrl+Shift+←按词选择），不能用作热键"
    for key in Ctrl+Shift+Left Ctrl+Shift+Home Ctrl+Shift+PageDown; do expect_refused_key "$key" "$moving"; done
    expect_refused_key Ctrl+Shift+T "Ctrl+Shift加字母、符号、空格、回车、Tab、退格等是编辑器和浏览器的快捷键（如Ctrl+Shift+Z重做、Ctrl+Shift+T重新打开标签页），不能用作热键"
    expect_refused_key Ctrl+Alt+Num1 "小键盘的数字和小数点随NumLock和Shift变成别的键（Num1变成End），按了不一定有效，不能用作热键；小键盘的+、-、*、/可以用"
    expect_refused_key F12 "F12是Windows留给调试器的键，不能用作热键"
    drive cancel-key-dialog || die "cannot cancel the dialog"
    expect_status "$(hint_of F4)"
    grep -qi '^hotkey=' "$ini" 2>/dev/null && die "a refused key was saved"
    # The old key still works.
    speed=40
    set_speed
    drive press-f4 >/dev/null || die "cannot press F4"
    wait_for_log ' click ' 10 || die "F4 did not start after the refusals"
    drive press-f4 >/dev/null || die "cannot press F4"
    drive wait-title stopped 2000 || die "F4 did not stop the clicking"
    pairs_before_this_run
    [ "$(drive choose-key Shift+F2)" = accepted ] || die "Shift+F2 was not accepted"
    expect_status "$(hint_of Shift+F2)"
    tr -d '\r' <"$ini" | grep -qx 'hotkey=Shift+F2' || die "pelmora.ini does not keep Shift+F2: $(cat "$ini")"
    # Closed and started again: Shift+F2 is the key.
    drive close-pelmora || die "Pelmora did not close"
    restart_pelmora
    expect_status "$(hint_of Shift+F2)"
    drive tick-stop-at-end || die "cannot tick stopWhenDoneBox"
    speed=fastest
    set_speed
    start_click_watch
    drive press-key Shift+F2 >/dev/null || die "cannot press Shift+F2"
    expect_played_out "$left" "$top" -v loose=1
}

key_held() {
    wine "$driver" hold-key Ctrl+F9 60000 >"$work/holder.txt" 2>&1 &
    started_pids+=($!)
    local deadline=$((SECONDS + 10))
    until grep -q holding "$work/holder.txt" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || die "the other program could not hold Ctrl+F9: $(cat "$work/holder.txt")"
        sleep 0.05
    done
    pelmora_args=(--hotkey Ctrl+F9)
    start_game 3
    start_pelmora
    expect_status "Ctrl+F9被其他程序占用，已改用键盘钩子"
    drive tick-stop-at-end || die "cannot tick stopWhenDoneBox"
    set_speed
    start_click_watch
    drive press-key Ctrl+F9 >/dev/null || die "cannot press Ctrl+F9"
    expect_played_out "$left" "$top"
}

# Watches Pelmora's title in the background for <ms>: how often it changes.
start_title_watch() {  # <ms>
    wine "$driver" watch-title "$1" >"$work/titles.txt" &
    title_watcher=$!
    started_pids+=($title_watcher)
    local deadline=$((SECONDS + 10))
    until grep -q '^watching' "$work/titles.txt" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || die "cannot watch the title"
        sleep 0.05
    done
}

# The held key started the run once: the title changed once (to started),
# and the run goes on clicking with the key let go.
expect_one_start() {  # <what>
    local changes before
    wait "$title_watcher" || die "the title watcher failed"
    changes=$(tr -d '\r' <"$work/titles.txt" | awk '$1 == "changes" { print $2 }')
    [ "$changes" = 1 ] || die "$1: the title changed $changes times, expected once (one start)"
    drive wait-title started 100 || die "$1: Pelmora is not running"
    before=$(click_lines)
    sleep 0.6
    [ "$(click_lines)" -gt "$before" ] || die "$1: no click in 0.6 s after the key was let go"
}

# 200 ms a pair: a deal lasts 20 s, far longer than the holds.
held_key_downs() {
    start_game 1
    start_pelmora
    speed=200
    set_speed
    local key downs
    for key in F4:16 Ctrl+F9:20; do
        downs=${key#*:} key=${key%:*}
        [ "$key" = F4 ] || [ "$(drive choose-key "$key")" = accepted ] || die "$key was not accepted"
        start_title_watch 2500
        drive key-downs "$key" "$downs" || die "cannot send the key-downs of $key"
        drive key-up "$key" || die "cannot let $key go"
        expect_one_start "$downs key-downs of $key"
        drive press-key "$key" >/dev/null || die "cannot press $key"
        drive wait-title stopped 3000 || die "the next $key did not stop the run"
    done
}

# The key held on the X keyboard, as a player holds it: X repeats its
# key-down while it is held (a Wine window must have the focus).
held_key_autorepeat() {
    local window
    start_game 1
    start_pelmora
    speed=200
    set_speed
    window=$(xdotool search --name '^Pelmora$' | head -n 1)
    [ -n "$window" ] || die "no X window for Pelmora"
    # The keyboard's focus on Pelmora's window, and the pointer over it: when
    # the focus falls back to the pointer's window, the keys still go there.
    local tries=0
    until drive pelmora-in-front; do
        tries=$((tries + 1))
        [ $tries -le 20 ] || die "Pelmora's window does not come to the front"
        xdotool mousemove --window "$window" 4 4 || die "cannot point at Pelmora's window"
        xdotool windowfocus --sync "$window" || die "cannot focus Pelmora's window"
        sleep 0.2
    done
    start_title_watch 2500
    xdotool keydown F4
    sleep 1.5
    xdotool keyup F4
    expect_one_start "F4 held 1.5 s"
    xdotool key F4
    drive wait-title stopped 3000 || die "the next F4 did not stop the run"
}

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
    wine "$driver" watch-clicks 1500 >"$work/hint-clicks.out" &
    local watcher=$!
    started_pids+=($watcher)
    sleep 0.3
    pressed=$(drive press-f4) || die "cannot press F4"
    drive wait-title hinting 3000 || die "the title does not say Pelmora is hinting"
    expect_status "$status"
    wait "$watcher" || die "cannot watch the mouse"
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

# Waits until Pelmora's status log shows a status starting with this text.
wait_for_summary() {  # <text> <seconds>
    local deadline=$((SECONDS + $2))
    until grep -q " status $1" "$status_log" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# Every board summary the scenario showed equals the game's log: the pairs
# it removed on that board (check_summaries.awk).
check_summaries() {
    [ -f "$status_log" ] || return 0
    # Restarts timed inside the driver leave no moment to count from: the
    # last run's own pairs are not told apart from the runs' before it.
    [ "${summary_counted_from_unknown:-0}" = 0 ] || return 0
    sleep 0.3  # the last status is written as it shows
    local said
    said=$(awk -v not_pelmoras="$not_pelmoras" -v slack="${summary_slack:-0}" -v expect_summary="${expect_summary:-0}" -f "$summary_checker" \
        "$log" <(tr -d '\r' <"$status_log")) || die "a board summary is not what the game's log says: $said"
    [ -z "$said" ] || printf '%s\n' "$said" | sed "s/^/$scenario: /"
}

# Rounds of 20 pairs, the stop box unticked, one F4: every round cleared,
# one summary per round (no deal taken mid-board), each one the game's log
# (checked after every scenario).
# The pairs removed so far, once the game has logged the clicks on their way:
# a run started after this counts only its own.
pairs_before_this_run() {  # [seconds to wait first, default 0.2]
    sleep "${1:-0.2}"
    not_pelmoras=$(awk '$2 == "click" && ($7 == "remove" || $7 == "item")' "$log" | wc -l)
}

summaries_of_rounds() {  # <rounds> <seed> [practice options...]
    local rounds=$1 boards
    shift
    expect_summary=1
    start_game "$@" --pairs 20 --rounds "$rounds"
    start_pelmora
    set_speed
    drive press-f4 >/dev/null || die "cannot press F4"
    wait_for_boards_cleared "$rounds" 60
    wait_for_summary "第${rounds}局完成" 10 || die "no summary for the last board: $(drive status)"
    boards=$(grep -c ' status 第[0-9]*局完成' "$status_log" || true)
    [ "$boards" = "$rounds" ] ||
        die "$boards boards said for $rounds rounds: $(grep ' status 第' "$status_log" | cut -d' ' -f3 | tr '\n' '|')"
    drive press-f4 >/dev/null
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

wine "$driver" close-all >/dev/null 2>&1 || true  # nothing left from an earlier run
case "$scenario" in
    plays | no_game_first | moved_window | closed_mid_game | covered_mid_game | minimized_first | shuffled | \
        dropped_click | lingering_pairs | speed_zero | lingering_long | dropped_click_late | shuffled_lingering | \
        rounds | two_games | stuck_deal | stuck_deal_other | frozen_1s | frozen_1500ms | frozen_3s | frozen_twice | \
        frozen_long | players_pair_lingering | players_pair_lingering_3500ms | players_pair_lingering_6s | quick_restart | rounds_last_click_lost | selected_on_tile_dropped | \
        selected_on_tile_dropped_late | selected_on_tile_by_player | hover_look | vanish_frames | marked_tiles | \
        every_look | every_look_other | chosen_key | key_dialog | key_held | held_key_downs | held_key_autorepeat | \
        hint_plays | hint_stuck_deal | hint_stuck_deal_other | hint_follows | rounds_summary | \
        hover_selected_shuffled | offset_0_3 | offset_5_0 | offset_m4_m7 | offset_11_m13 | offset_m15_17 | \
        offset_15_m17 | offset_status | offset_rounds | hint_offset | idle_first_click | pop_up_200ms | \
        pop_up_200ms_focus | pop_up_2s_focus | pop_up_1s_early | pop_ups_many | restart_any_moment | \
        summary_shuffled_full | rounds_shuffled | rounds_hover | rounds_no_interlude | rounds_frozen_end | \
        hint_summary | restart_remove_1s | offset_beyond | pop_up_storm) "$scenario" ;;
    props_face_down_500ms | props_face_down_2s | props_face_down_6s | props_face_down_twice | props_dim_1s | \
        props_dim_4s | props_dim_dark | props_add_late | props_add_many_late | props_rounds | hint_face_down) "$scenario" ;;
    *) echo "unknown scenario $scenario" >&2; exit 2 ;;
esac
check_summaries
