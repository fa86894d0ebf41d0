#!/usr/bin/env bash
# Runs the Windows build's tests under Wine in lanes side by side: each lane
# has an X display (Xvfb), a Wine prefix and a home folder of its own, so its
# programs, hot keys, windows, mouse and files meet no other lane's. Tests that must run alone
# (they press F4 for the whole desktop, or move the mouse) are alone within
# their lane, which is all they need. Every failing test's output is printed.
#   windows-tests.sh [LANES]    (default 2; needs `cmake --build --preset mingw`)
# Each lane's log is build/mingw/lane-N.log; the script prints them all at
# the end and fails when any lane failed.
set -uo pipefail
cd "$(dirname "$0")/.."
lanes=${1:-2}
root=$(pwd)

run_lane() {  # <lane number>
  local lane=$1
  # Each lane's own home too: a prefix links its Pictures and Documents to
  # the home folder, where the board report tests count the folders made.
  export HOME="$root/build/home-lane$lane"
  mkdir -p "$HOME"
  # Each lane's own display and prefix; wine-env.sh ends both with the lane.
  PELMORA_WINEPREFIX="$root/build/wineprefix-lane$lane" PELMORA_XVFB=1 source scripts/wine-env.sh
  echo "lane $lane: display $DISPLAY, prefix $WINEPREFIX"
  # Lane N runs tests N, N + LANES, N + 2 LANES, ... of the list.
  ctest --test-dir build/mingw --output-on-failure --timeout 300 -I "$lane,,$lanes"
}

pids=()
for lane in $(seq 1 "$lanes"); do
  # One after another by a few seconds: the prefixes are made at the same
  # time otherwise, which costs more than it saves.
  ( run_lane "$lane" ) >"build/mingw/lane-$lane.log" 2>&1 &
  pids+=($!)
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
