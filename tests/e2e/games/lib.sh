# The end-to-end games' shared helpers, sourced by each group script of this
# folder with the game's arguments; the script ends with play_scenario, which
# plays the scenario its first argument names (listed in ../scenarios.txt).
#   <group>.sh <scenario> <pelmora.exe> <pelmora-practice.exe> <e2e_driver.exe> <work-dir>
# Pelmora plays the practice game under Wine; the game's own log is the judge.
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
e2e_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
group=$(basename "$0" .sh)
# A scenario is played by the group the list names for it, and by no other.
awk -v s="$scenario" -v g="$group" '$1 == s && $2 == g { found = 1 } END { exit !found }' "$e2e_dir/scenarios.txt" || {
    echo "unknown scenario $scenario in $group.sh: tests/e2e/scenarios.txt does not list it for this group" >&2
    exit 2
}
left=0 top=0
checker="$e2e_dir/check_play_log.awk"
summary_checker="$e2e_dir/check_summaries.awk"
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
    wine "$driver" watch-clicks 1500 >"$work/refused-clicks.out" 2>"$work/refused-clicks.err" &
    local watcher=$!
    started_pids+=($watcher)
    sleep 0.3
    drive press-f4 >/dev/null || die "cannot press F4"
    expect_status "$1"
    wait "$watcher" || die "cannot watch the mouse: the watcher ended with $?: $(tr -d '\r' <"$work/refused-clicks.err")"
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

# The pairs removed so far, once the game has logged the clicks on their way:
# a run started after this counts only its own.
pairs_before_this_run() {  # [seconds to wait first, default 0.2]
    sleep "${1:-0.2}"
    not_pelmoras=$(awk '$2 == "click" && ($7 == "remove" || $7 == "item")' "$log" | wc -l)
}

# Rounds of 20 pairs, the stop box unticked, one F4: every round cleared,
# one summary per round (no deal taken mid-board), each one the game's log
# (checked after every scenario).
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

# Plays the scenario the first argument names, from a desktop with nothing
# left of an earlier game, then sets its board summaries against the log.
play_scenario() {
    wine "$driver" close-all >/dev/null 2>&1 || true  # nothing left from an earlier run
    "$scenario"
    check_summaries
}
