#!/usr/bin/env bash
# Measures how fast Pelmora plays, each figure beside its floor and the ratio.
# It runs the end-to-end game at the fastest speed (fastestButton) several
# times under Wine and reads the practice game's log:
#   - the median time between the starts of consecutive pairs, beside the
#     sender's floor measured in the same run (a bare click, a precise 10 ms,
#     a bare click one tile away; goal: at most 1.15x the floor);
#   - the time from the F4 press to the first click (goal: at most 30 ms),
#     beside its floor (a copy of the board's area of the screen and one bare
#     click).
# The F4 press is timed by the helper that presses it; the game's log times
# are put on the same clock through a window move that the game logs.
#   PELMORA_MEASURE_RUNS   how many games (default 5)
#   PELMORA_BUILD_DIR      the mingw build to use (default build/mingw, built here)
#   PELMORA_MEASURE_NATIVE 0 leaves out the native core figures (each
#                          benchmark beside its floor), measured last
#   PELMORA_MEASURE_BEFORE a git revision: its pelmora.exe plays the same games in
#                          the same run (against today's practice game), so a
#                          change can be judged before and after on one machine state
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${PELMORA_MEASURE_RUNS:-5}
build=${PELMORA_BUILD_DIR:-build/mingw}
bash scripts/deps.sh
if [ -z "${PELMORA_BUILD_DIR:-}" ]; then cmake --preset mingw >/dev/null; fi
cmake --build "$build" -j "$(nproc)" --target pelmora pelmora-practice pelmora_e2e_driver >/dev/null
source scripts/wine-env.sh

results="$build/measure"
rm -rf "$results"
mkdir -p "$results"
before_exe=""
if [ -n "${PELMORA_MEASURE_BEFORE:-}" ]; then
    before_src="$PWD/build/measure-before-src"
    git worktree remove --force "$before_src" >/dev/null 2>&1 || true
    git worktree add --detach "$before_src" "$PELMORA_MEASURE_BEFORE" >/dev/null
    cmake -S "$before_src" -B "$PWD/build/measure-before" --toolchain "$before_src/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$PWD/build/measure-before" -j "$(nproc)" --target pelmora >/dev/null
    # Older revisions kept the Windows program under src/platform/win32.
    before_exe=$(find "$PWD/build/measure-before/src" -name pelmora.exe -print -quit)
fi
# The floors, measured on this desktop in this run, before each game, so
# that the floors and the games see the machine in the same states: two
# bare clicks and the 10 ms between them, against which Pelmora's pace is
# shown; and a copy of the board's area and one bare click, against which
# the first click is. Each is the median over the run.
measure_floors() {  # <file>
    echo "sender_floor $(wine "$build/tests/e2e/pelmora_e2e_driver.exe" sender-floor 100 | tr -d '\r')" >"$1"
    echo "first_click_floor $(wine "$build/tests/e2e/pelmora_e2e_driver.exe" first-click-floor 20 | tr -d '\r')" >>"$1"
}
# Interleaved, so that both see the machine in the same state.
for run in $(seq 1 "$runs"); do
    measure_floors "$results/floor$run.txt"
    PELMORA_WATCH_CLICKS=0 bash tests/e2e/play_scenario.sh plays \
        "$build/src/win32/pelmora.exe" "$build/practice/win32/pelmora-practice.exe" \
        "$build/tests/e2e/pelmora_e2e_driver.exe" "$results/run$run" | tee "$results/run$run.txt"
    if [ -n "$before_exe" ]; then
        PELMORA_WATCH_CLICKS=0 bash tests/e2e/play_scenario.sh plays "$before_exe" \
            "$build/practice/win32/pelmora-practice.exe" "$build/tests/e2e/pelmora_e2e_driver.exe" \
            "$results/before$run" | tee "$results/before$run.txt"
    fi
done

# One line per run: the median gap between pairs and the F4-to-first-click time.
awk '
    /^sender_floor / { floors[++nf] = $2 }
    /^first_click_floor / { first_floors[++nff] = $2 }
    / median_pair_gap / { for (i = 1; i < NF; i++) if ($i == "median_pair_gap") gap[++n] = $(i + 1)
                          for (i = 1; i < NF; i++) if ($i == "median_partner_gap") partner[n] = $(i + 1) }
    /^f4_to_first_click / { f4[++m] = $2 }
    function median(v, k,    i, j, x) {
        for (i = 2; i <= k; i++) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; j--) v[j + 1] = v[j]; v[j + 1] = x }
        return k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
    }
    END {
        printf "\n%-5s %-24s %-25s %-21s %s\n", "run", "ms between pairs (floor)", "ms first->partner", "F4 to first click ms", "(floor)"
        for (i = 1; i <= n; i++) printf "%-5d %7.3f (%7.3f)        %-25.3f %-21.3f (%.3f)\n", i, gap[i], floors[i], partner[i], f4[i], first_floors[i]
        pace = median(gap, n); first = median(f4, m); floor = median(floors, nf); first_floor = median(first_floors, nff)
        printf "\nover %d runs:\n", n
        printf "%-22s %10s %10s %7s  %s\n", "", "Pelmora", "floor", "ratio", "goal"
        printf "%-22s %7.3f ms %7.3f ms %6.2fx  %s\n", "time between pairs", pace, floor, pace / floor, "<= 1.15x the floor"
        printf "%-22s %7.3f ms %7.3f ms %6.2fx  %s\n", "F4 to first click", first, first_floor, first / first_floor, "<= 30 ms"
        printf "floors: a bare click, 10 ms, a bare click one tile away; a copy of the board area and one bare click\n"
    }' "$results"/floor*.txt "$results"/run*.txt
if [ -n "$before_exe" ]; then
    echo "--- the same games played by $PELMORA_MEASURE_BEFORE:"
    awk '
        / median_pair_gap / { for (i = 1; i < NF; i++) if ($i == "median_pair_gap") gap[++n] = $(i + 1) }
        /^f4_to_first_click / { f4[++m] = $2 }
        function median(v, k,    i, j, x) {
            for (i = 2; i <= k; i++) { x = v[i]; for (j = i - 1; j >= 1 && v[j] > x; j--) v[j + 1] = v[j]; v[j + 1] = x }
            return k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2
        }
        END { printf "over %d runs: median time between pairs %.3f ms, F4 to first click %.3f ms\n", n, median(gap, n), median(f4, m) }
    ' "$results"/before*.txt
    git worktree remove --force "$before_src" >/dev/null 2>&1 || true
fi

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
