#!/usr/bin/env bash
# End-to-end games: the hot key: chosen, refused, held by another program, held down.
# Each is one line in ../scenarios.txt; the helpers they share are in lib.sh.
#   hot_key.sh <scenario> <pelmora.exe> <pelmora-practice.exe> <e2e_driver.exe> <work-dir>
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
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# A key press that starts nothing: no click in 1.5 s, no start.
expect_key_does_nothing() {  # <key>
    local clicks
    wine "$driver" watch-clicks 1500 >"$work/idle-clicks.out" 2>"$work/idle-clicks.err" &
    local watcher=$!
    started_pids+=($watcher)
    sleep 0.3
    drive press-key "$1" >/dev/null || die "cannot press $1"
    wait "$watcher" || die "cannot watch the mouse: the watcher ended with $?: $(tr -d '\r' <"$work/idle-clicks.err")"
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

play_scenario
