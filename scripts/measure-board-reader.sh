#!/usr/bin/env bash
# Measures the board reader (the command-line tool that reads a capture file
# and prints the board) as a whole process against cat of the same capture:
# many runs of the reader with --json on CAPTURE (native release build) and
# of `cat CAPTURE`, interleaved, each timed from before its start to after its
# end (bash's EPOCHREALTIME, no extra process), and prints the medians and
# their ratio (goal: at most 2).
#   measure-board-reader.sh [CAPTURE.bmp]   default: the practice game's seed 7,
#                                           saved with --save-bmp under Wine
#   PELMORA_MEASURE_RUNS   runs of each program (default 300)
#   PELMORA_READER         another build of the reader to measure (e.g. an
#                          older one, to compare); default: build/release's
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${PELMORA_MEASURE_RUNS:-300}
# -U: look zlib up afresh, so that an older cache naming the shared one does
# not leave the program dynamic.
reader=${PELMORA_READER:-build/release/tools/inspect/pelmora-inspect}
if [ -z "${PELMORA_READER:-}" ]; then
    cmake --preset release -U "ZLIB_LIBRARY*" >/dev/null
    cmake --build build/release -j "$(nproc)" --target pelmora-inspect >/dev/null
fi

capture=${1:-}
if [ -z "$capture" ]; then
    capture=build/release/measure-board-reader/seed7.bmp
    mkdir -p "$(dirname "$capture")"
    if [ ! -f "$capture" ]; then
        cmake --preset mingw >/dev/null
        cmake --build build/mingw -j "$(nproc)" --target pelmora-practice >/dev/null
        (source scripts/wine-env.sh
         wine build/mingw/practice/win32/pelmora-practice.exe --seed 7 --save-bmp "$(winepath -w "$capture")")
    fi
fi
"$reader" --json "$capture" >/dev/null  # fails here, loudly, on a capture it cannot read

# Both read the file from the page cache: warm it, and the loader's caches.
for _ in 1 2 3; do cat "$capture" >/dev/null; "$reader" --json "$capture" >/dev/null; done
reader_us=() cat_us=()
elapsed_us() { local start=$1 end=$2; echo $(( (${end/./} - ${start/./}) )); }
for _ in $(seq 1 "$runs"); do
    start=$EPOCHREALTIME; "$reader" --json "$capture" >/dev/null; end=$EPOCHREALTIME
    reader_us+=("$(elapsed_us "$start" "$end")")
    start=$EPOCHREALTIME; cat "$capture" >/dev/null; end=$EPOCHREALTIME
    cat_us+=("$(elapsed_us "$start" "$end")")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
reader_median=$(median "${reader_us[@]}")
cat_median=$(median "${cat_us[@]}")
size=$(stat -c %s "$capture")
awk -v i="$reader_median" -v c="$cat_median" -v n="$runs" -v size="$size" -v file="$capture" 'BEGIN {
    printf "capture                        %s (%d bytes)\n", file, size
    printf "runs of each                   %d\n", n
    printf "board reader --json median     %.0f us\n", i
    printf "cat median                     %.0f us\n", c
    printf "ratio                          %.2f (goal: at most 2)\n", i / c
}'
