#!/usr/bin/env bash
# Starts pelmora.exe under Wine, saves a screenshot of its control window,
# drives the window from the test driver, closes it and checks that the
# process ends with exit code 0. Needs DISPLAY and WINEPREFIX (wine-env.sh).
#   control_window_test.sh PELMORA_EXE DRIVER_EXE OUTPUT_DIR
set -uo pipefail
pelmora=$1 driver=$2 out=$3
mkdir -p "$out"
# A copy of its own: its pelmora.ini is this test's alone.
cp "$pelmora" "$out/pelmora.exe"
pelmora="$out/pelmora.exe"

# Wine draws the caption bar itself for pelmora.exe only, so that the
# screenshot shows the whole window although Xvfb has no window manager.
wine reg add 'HKCU\Software\Wine\AppDefaults\pelmora.exe\X11 Driver' /v Managed /d N /f >/dev/null 2>&1

# The start state is a fresh start's: no settings kept from an earlier run.
rm -f "$(dirname "$pelmora")/pelmora.ini"
wine "$pelmora" &
pelmora_pid=$!
failed=0
stop() {
  wine "$driver" close >/dev/null 2>&1
  for _ in $(seq 1 100); do kill -0 "$pelmora_pid" 2>/dev/null || break; sleep 0.1; done
  kill "$pelmora_pid" 2>/dev/null
}

geometry=$(wine "$driver" wait | tr -d '\r')
if [ -z "$geometry" ]; then
  echo "FAIL: the control window did not appear"
  stop
  exit 1
fi
echo "control window at $geometry"
sleep 0.5  # the last paint of the controls
import -window root -crop "$geometry" +repage "$out/control-window.png" && echo "screenshot: $out/control-window.png"

# Order matters: the start state before anything is touched; the timer's own
# stop and the hot key last, as they retitle the window for the rest of the run.
for filter in 'StartState.*' 'SpeedControls.*:TestButton.*' 'TimerTick.*' 'HotKey.*'; do
  wine "$driver" --gtest_filter="$filter" || failed=1
done

wine "$driver" close || failed=1
wait "$pelmora_pid"
status=$?
if [ "$status" -ne 0 ]; then
  echo "FAIL: pelmora.exe ended with exit code $status, expected 0"
  failed=1
else
  echo "pelmora.exe ended with exit code 0"
fi
exit "$failed"
