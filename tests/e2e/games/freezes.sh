#!/usr/bin/env bash
# End-to-end games: a game that handles no message for a while after a click.
# Each is one line in ../scenarios.txt; the helpers they share are in lib.sh.
#   freezes.sh <scenario> <pelmora.exe> <pelmora-practice.exe> <e2e_driver.exe> <work-dir>
#   frozen_1s, frozen_1500ms, frozen_3s, frozen_twice  the game handles no
#                   message for a while after a click (at the 40th, 77th,
#                   151st, 2nd and 199th): cleared with one F4, few wrong
#                   clicks, no cell clicked more than twice meanwhile
#   frozen_long     the game freezes for 30 s: Pelmora stops and says the game
#                   does not answer, with no storm of clicks
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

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

play_scenario
