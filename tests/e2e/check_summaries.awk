# Every board summary Pelmora showed, set against the game's log.
#   awk -v player_pairs=N -f check_summaries.awk <practice.log> <status.log>
# The game's log (first file): "<ms> deal ..." starts a round, "<ms> click ...
# remove" removes a pair. Pelmora's status log (second file, written under
# PELMORA_TEST_STATUS_LOG): "<ms> status <text>" and "<ms> title <text>", on
# one clock with the game's.
# A run's boards are the rounds with pairs removed after it started (after
# the stop that came before its start). "第N局完成：消除X对" is its N-th such
# round, "本局完成：消除X对" the last one before the summary; X must be the
# pairs the game's log removed in that round while the run ran, less
# player_pairs (pairs the scenario's player removed in play mode).
# Prints each summary with the log's count; exits 1 on any mismatch, or
# when no summary was shown and expect_summary=1.
FNR == NR {
    if ($2 == "deal") round++
    if ($2 == "click" && $7 == "remove") { n++; at[n] = $1; in_round[n] = round }
    next
}
{ sub(/\r$/, "") }
$2 == "title" && $3 == "已经停止自动点击" { last_stop = $1; next }
$2 == "title" && ($3 == "已经开始自动点击" || $3 ~ /^正在提示/) { run_from = last_stop; next }
$2 == "status" && $3 ~ /局完成：消除[0-9]+对/ {
    text = $3
    pairs = text; sub(/.*消除/, "", pairs); sub(/对.*/, "", pairs)
    # The run's rounds with removals, in order, up to this summary.
    delete counted; k = 0
    for (i = 1; i <= n; i++) {
        if (at[i] <= run_from || at[i] > $1) continue
        r = in_round[i]
        if (!(r in counted)) { k++; order[k] = r }
        counted[r]++
    }
    if (text ~ /^第[0-9]+局/) { which = text; sub(/^第/, "", which); sub(/局.*/, "", which); which += 0 }
    else which = k
    expected = (which >= 1 && which <= k) ? counted[order[which]] - player_pairs : -1
    shown++
    if (pairs + 0 != expected) { printf "'%s': the game's log removed %d pairs on that board\n", text, expected; bad++ }
    else printf "'%s' = the game's log\n", text
}
END {
    if (expect_summary && !shown) { print "no board summary was shown"; bad++ }
    exit bad > 0
}
