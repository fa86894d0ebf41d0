#!/usr/bin/env bash
# Measures how fast Pelmora plays, each figure beside its floor and beside a
# revision before, played in the same run. It runs the end-to-end game at the
# fastest speed (fastestButton) several times under Wine and reads the
# practice game's log:
#   - the median time between the starts of consecutive pairs, beside the
#     sender's floor measured in the same run (a bare click, a precise 10 ms,
#     a bare click one tile away; goal: at most 1.15x the floor);
#   - the time from the F4 press to the first click (goal: at most 30 ms),
#     beside its floor (a copy of the board's area of the screen and one bare
#     click);
#   - the board's last pair: its second click after its first (any other
#     pair takes the 10 ms its clicks must be apart).
# The F4 press is timed by the helper that presses it; the game's log times
# are put on the same clock through a window move that the game logs.
#   PELMORA_MEASURE_RUNS   how many games each (default 5)
#   PELMORA_BUILD_DIR      the mingw build to use (default build/mingw, built here)
#   PELMORA_MEASURE_NATIVE 0 leaves out the native core figures (each
#                          benchmark beside its floor), measured last
#   PELMORA_MEASURE_BEFORE a git revision (default 435c717, the last one
#                          without the click guard; empty for none): its
#                          pelmora.exe plays the same games in the same run,
#                          alternating with this one and taking turns at going
#                          first, against today's practice game, so that a
#                          change is judged before and after on one machine
#                          state. Its build is kept in build/measure-before-<rev>.
# First it times a click's parts once (pelmora_click_costs).
#   PELMORA_WATCH_CLICKS   1 plays with the end-to-end watcher's low-level
#                          mouse hook present (a second program's hook), as
#                          the end-to-end tests do; default 0
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${PELMORA_MEASURE_RUNS:-5}
build=${PELMORA_BUILD_DIR:-build/mingw}
before_rev=${PELMORA_MEASURE_BEFORE-435c717}
watch=${PELMORA_WATCH_CLICKS:-0}
bash scripts/deps.sh
if [ -z "${PELMORA_BUILD_DIR:-}" ]; then cmake --preset mingw >/dev/null; fi
cmake --build "$build" -j "$(nproc)" --target pelmora pelmora-practice pelmora_e2e_driver pelmora_click_costs >/dev/null

before_exe=""
if [ -n "$before_rev" ]; then
    before_hash=$(git rev-parse --short "$before_rev^{commit}")
    before_build="$PWD/build/measure-before-$before_hash"
    before_exe=$(find "$before_build/src" -name pelmora.exe -print -quit 2>/dev/null || true)
    if [ -z "$before_exe" ]; then
        before_src="$PWD/build/measure-before-src"
        git worktree remove --force "$before_src" >/dev/null 2>&1 || true
        git worktree add --detach "$before_src" "$before_hash" >/dev/null
        cmake -S "$before_src" -B "$before_build" --toolchain "$before_src/cmake/mingw-w64-x86_64.cmake" \
            -DCMAKE_BUILD_TYPE=Release >/dev/null
        cmake --build "$before_build" -j "$(nproc)" --target pelmora >/dev/null
        git worktree remove --force "$before_src" >/dev/null 2>&1 || true
        # Older revisions kept the Windows program under src/platform/win32.
        before_exe=$(find "$before_build/src" -name pelmora.exe -print -quit)
    fi
fi
source scripts/wine-env.sh

results="$build/measure"
rm -rf "$results"
mkdir -p "$results"
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)" | tee "$results/load.txt"
# Where a click's time goes on this desktop, part by part (median, worst).
echo "--- a click's parts, ms (median, worst)"
wine "$build/tests/e2e/pelmora_click_costs.exe" 50 | tr -d '\r' | tee "$results/click-costs.txt"
# The floors, measured on this desktop in this run, before each game, so
# that the floors and the games see the machine in the same states: two
# bare clicks and the 10 ms between them, against which Pelmora's pace is
# shown; and a copy of the board's area and one bare click, against which
# the first click is. Each is the median over the run.
measure_floors() {  # <file>
    echo "sender_floor $(wine "$build/tests/e2e/pelmora_e2e_driver.exe" sender-floor 100 | tr -d '\r')" >"$1"
    echo "first_click_floor $(wine "$build/tests/e2e/pelmora_e2e_driver.exe" first-click-floor 20 | tr -d '\r')" >>"$1"
}
play() {  # <pelmora.exe> <result name> [where clicks go is judged: 1]
    PELMORA_CHECK_PLACES=${3:-1} PELMORA_WATCH_CLICKS=$watch bash tests/e2e/games/clicks.sh plays "$1" \
        "$build/practice/win32/pelmora-practice.exe" "$build/tests/e2e/pelmora_e2e_driver.exe" \
        "$results/$2" | tee "$results/$2.txt"
}
# Interleaved, so that both see the machine in the same state, and each goes
# first in every other run.
for run in $(seq 1 "$runs"); do
    measure_floors "$results/floor$run.txt"
    if [ -n "$before_exe" ] && [ $((run % 2)) = 0 ]; then play "$before_exe" "before$run" 0; fi
    play "$build/src/win32/pelmora.exe" "run$run"
    if [ -n "$before_exe" ] && [ $((run % 2)) = 1 ]; then play "$before_exe" "before$run" 0; fi
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)" | tee -a "$results/load.txt"

# One line per game: the median gap between pairs, the first click to its
# partner, the F4-to-first-click time and the last pair's gap.
figures() {  # <files...>
    awk '
        / median_pair_gap / { n++; for (i = 1; i < NF; i++) {
                                  if ($i == "median_pair_gap") gap[n] = $(i + 1)
                                  if ($i == "median_partner_gap") partner[n] = $(i + 1)
                                  if ($i == "last_partner_gap") last[n] = $(i + 1) } }
        /^f4_to_first_click / { f4[++m] = $2 }
        END { for (i = 1; i <= n; i++) printf "%d %s %s %s %s\n", i, gap[i], partner[i], f4[i], last[i] }' "$@"
}
for run in $(seq 1 "$runs"); do
    figures "$results/run$run.txt" | sed "s/^1 /$run now /"
    [ -z "$before_exe" ] || figures "$results/before$run.txt" | sed "s/^1 /$run before /"
    sed -n 's/^sender_floor /floor /p; s/^first_click_floor /first_floor /p' "$results/floor$run.txt" | sed "s/^/$run /"
done >"$results/table.txt"
awk -v before="$before_rev" '
    $2 == "now" { gap[++n] = $3; partner[n] = $4; f4[n] = $5; last[n] = $6; row[$1] = sprintf("%7.3f   %7.3f   %7.3f   %8.3f", $3, $4, $5, $6) }
    $2 == "before" { bgap[++bn] = $3; bf4[bn] = $5; blast[bn] = $6; brow[$1] = sprintf("%7.3f   %7.3f   %8.3f", $3, $5, $6) }
    $2 == "floor" { floors[++nf] = $3; frow[$1] = $3 }
    $2 == "first_floor" { first_floors[++nff] = $3 }
    function median(v, k,    i, j, x, w) {
        if (k == 0) return 0
        for (i = 1; i <= k; i++) w[i] = v[i]
        for (i = 2; i <= k; i++) { x = w[i]; for (j = i - 1; j >= 1 && w[j] > x; j--) w[j + 1] = w[j]; w[j + 1] = x }
        return k % 2 ? w[(k + 1) / 2] : (w[k / 2] + w[k / 2 + 1]) / 2
    }
    END {
        printf "\n%-4s | %-44s | %-33s | %s\n", "", "this revision (ms)", (bn ? "before: " before " (ms)" : ""), "floor"
        printf "%-4s | %7s   %7s   %7s   %8s | %7s   %7s   %8s | %s\n", "run", "pairs", "partner", "F4", "last pair", "pairs", "F4", "last pair", "sender"
        for (i = 1; i <= n; i++) printf "%-4d | %s | %-33s | %s\n", i, row[i], brow[i], frow[i]
        pace = median(gap, n); first = median(f4, m = n); lastgap = median(last, n)
        floor = median(floors, nf); first_floor = median(first_floors, nff)
        printf "\nmedians over %d games each:\n", n
        printf "%-22s %10s %10s %8s %10s  %s\n", "", "now", "before", "ratio", "floor", "goal"
        b = median(bgap, bn)
        printf "%-22s %7.3f ms %7.3f ms %7.2fx %7.3f ms  %s\n", "time between pairs", pace, b, b ? pace / b : 0, floor, "<= before, <= 11 ms quiet"
        b = median(bf4, bn)
        printf "%-22s %7.3f ms %7.3f ms %7.2fx %7.3f ms  %s\n", "F4 to first click", first, b, b ? first / b : 0, first_floor, "< 15 ms"
        b = median(blast, bn)
        printf "%-22s %7.3f ms %7.3f ms %7.2fx %10s  %s\n", "last pair: partner gap", lastgap, b, b ? lastgap / b : 0, "10 ms", "<= 20 ms"
        printf "floors: a bare click, 10 ms, a bare click one tile away; a copy of the board area and one bare click\n"
    }' "$results/table.txt"

# The core, natively: each benchmark beside its floor (same inputs, answers
# checked in the benchmark), CPU time, the median of 15 repetitions.
if [ "${PELMORA_MEASURE_NATIVE:-1}" = 1 ]; then
    cmake --preset release >/dev/null
    cmake --build build/release -j "$(nproc)" --target pelmora_bench >/dev/null
    build/release/bench/pelmora_bench --benchmark_filter='BM_AnalyzeBoard/|AnalysisFloor|NoPair/|2000RandomBoards' \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null | awk -F, '
        $1 ~ /_median"$/ { name = $1; gsub(/"|\/repeats:[0-9]+_median/, "", name); cpu[name] = $4; unit[name] = $5 }
        function row(label, real, floor) {
            printf "%-40s %10.2f %s %10.2f %s %6.2fx  <= 2x\n", label, cpu[real], unit[real], cpu[floor], unit[floor], cpu[real] / cpu[floor]
        }
        END {
            printf "\n%-40s %13s %13s %7s  %s\n", "native core (CPU time)", "Pelmora", "floor", "ratio", "goal"
            row("analyzeBoard, blank known", "BM_AnalyzeBoard", "BM_AnalysisFloorReadHashType")
            row("findRemovablePair, full board, no pair", "BM_FindRemovablePairNoPair", "BM_PairSearchFloorNoPair")
            row("findRemovablePair, 2000 random boards", "BM_FindRemovablePair2000RandomBoards", "BM_PairSearchFloor2000RandomBoards")
        }'
fi
