# Every board summary Pelmora showed, set against the game's log.
#   awk -v not_pelmoras=N [-v slack=K] -v expect_summary=0|1 -f check_summaries.awk <practice.log> <status.log>
# (slack: how many pairs a summary may be off, 0 unless a scenario says why)
# The game's log (first file): "<ms> deal ..." starts a round, "<ms> click ...
# remove" (or "item", a pair with a marked tile) removes a pair. Pairs the
# game drops on a board ("<ms> add ...") are that round's: their removals
# count in its summary, and nothing else starts a round. A pair the game
# removes by itself ("<ms> bomb ...") is not the player's and is not counted. Pelmora's status log (second file, written under
# PELMORA_TEST_STATUS_LOG): "<ms> status <text>" and "<ms> title <text>" (its
# clock is not the game's: only the order of its lines counts).
# The boards are the rounds with pairs removed: "第N局完成：消除X对" is the N-th
# of them, "本局完成：消除X对" the last one. X must be the pairs the game's log
# removed in that round, less not_pelmoras (pairs the scenario removed
# itself, or before the run that said the summary started) for the first one.
# Prints each summary with the log's count; exits 1 on any mismatch, or when
# no summary was shown and expect_summary=1.
FNR == NR {
    sub(/\r$/, "")
    if ($2 == "deal") round++
    if ($2 == "click" && ($7 == "remove" || $7 == "item")) {
        if (!(round in removed)) order[++boards] = round
        removed[round]++
    }
    next
}
{ sub(/\r$/, "") }
$2 == "status" && $3 ~ /局完成：消除[0-9]+对/ {
    text = $3
    pairs = text; sub(/.*消除/, "", pairs); sub(/对.*/, "", pairs)
    if (text ~ /^第[0-9]+局/) { which = text; sub(/^第/, "", which); sub(/局.*/, "", which); which += 0 }
    else which = boards
    expected = (which >= 1 && which <= boards) ? removed[order[which]] - (which == 1 ? not_pelmoras : 0) : -1
    shown++
    off = pairs - expected
    if (off > slack + 0 || -off > slack + 0) { printf "'%s': the game's log removed %d pairs on that board\n", text, expected; bad++ }
    else printf "'%s' = the game's log\n", text
}
END {
    if (expect_summary && !shown) { print "no board summary was shown"; bad++ }
    exit bad > 0
}
