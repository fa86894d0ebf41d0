#!/usr/bin/env bash
# Runs the Windows build's tests under Wine in lanes side by side: each lane
# has an X display (Xvfb), a Wine prefix and a home folder of its own, so its
# programs, hot keys, windows, mouse and files meet no other lane's. Tests that
# must run alone (they press F4 for the whole desktop, or move the mouse) are
# alone within their lane, which is all they need. Every failing test's output
# is printed.
#   windows-tests.sh [LANES]    (default 2; needs `cmake --build --preset mingw`)
#   windows-tests.sh --seconds  prints each test's seconds from the last lanes'
#                               logs, for tests/wine_test_seconds.txt
# The tests are shared out by the seconds they took before
# (tests/wine_test_seconds.txt), the longest first, each to the lane with the
# least so far. Each lane's log is build/mingw/lane-N.log; the script prints
# them all at the end and fails when any lane failed.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

if [ "${1:-}" = --seconds ]; then
  cat build/mingw/lane-*.log | sed -nE 's/.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec$/\1 \2/p' |
    awk '{ printf "%s %d\n", $1, $2 + 0.999 }' | sort -k2,2nr
  exit 0
fi
lanes=${1:-2}

# Prints, for each lane, one line: the regular expression of its tests.
share_out() {
  ctest --test-dir build/mingw -N | sed -nE 's/^ *Test +#[0-9]+: (.+)$/\1/p' |
    awk -v lanes="$lanes" '
      NR == FNR { if ($0 !~ /^#/) seconds[$1] = $2; next }
      { name[++n] = $1; cost[n] = ($1 in seconds) ? seconds[$1] : 15 }
      END {
        # Longest first: a selection sort is plenty for a hundred tests.
        for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++)
          if (cost[j] > cost[i]) { t = cost[i]; cost[i] = cost[j]; cost[j] = t; t = name[i]; name[i] = name[j]; name[j] = t }
        for (i = 1; i <= n; i++) {
          best = 1
          for (l = 2; l <= lanes; l++) if (load[l] < load[best]) best = l
          load[best] += cost[i]
          gsub(/\./, "\\.", name[i])
          tests[best] = tests[best] (tests[best] == "" ? "" : "|") name[i]
        }
        for (l = 1; l <= lanes; l++) print "^(" tests[l] ")$"
      }' tests/wine_test_seconds.txt -
}

run_lane() {  # <lane number> <tests regex>
  local lane=$1 tests=$2
  # Each lane's own home: a prefix links its Pictures and Documents to the
  # home folder, where the board report tests count the folders made.
  export HOME="$root/build/home-lane$lane"
  mkdir -p "$HOME"
  # Each lane's own display and prefix; wine-env.sh ends both with the lane.
  PELMORA_WINEPREFIX="$root/build/wineprefix-lane$lane" PELMORA_XVFB=1 source scripts/wine-env.sh
  echo "lane $lane: display $DISPLAY, prefix $WINEPREFIX"
  ctest --test-dir build/mingw --output-on-failure --timeout 300 -R "$tests"
}

mapfile -t shares < <(share_out)
pids=()
for lane in $(seq 1 "$lanes"); do
  ( run_lane "$lane" "${shares[$((lane - 1))]}" ) >"build/mingw/lane-$lane.log" 2>&1 &
  pids+=($!)
  # A few seconds apart: the prefixes made at the same moment cost more
  # than they save.
  sleep 2
done

failed=0
for lane in $(seq 1 "$lanes"); do
  wait "${pids[$((lane - 1))]}" || failed=1
done
for lane in $(seq 1 "$lanes"); do
  echo "== Windows tests, lane $lane of $lanes"
  cat "build/mingw/lane-$lane.log"
done
exit "$failed"
