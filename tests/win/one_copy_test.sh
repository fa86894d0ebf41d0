#!/usr/bin/env bash
# Starts pelmora.exe, minimises its window, starts it a second time and
# checks that the second run ends at once with exit code 0, having brought
# the first window back and to the front, and that only one control window
# exists. Then starts it as the restart with more rights does
# ("--milliseconds 250") while the first still runs: that run waits for the
# first to close and then opens with the speed. Needs DISPLAY and WINEPREFIX
# (wine-env.sh).
#   one_copy_test.sh PELMORA_EXE DRIVER_EXE
set -uo pipefail
pelmora=$1 driver=$2

wine reg add 'HKCU\Software\Wine\AppDefaults\pelmora.exe\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wine "$pelmora" &
first_pid=$!
failed=0
if [ -z "$(wine "$driver" wait | tr -d '\r')" ]; then
  echo "FAIL: the control window did not appear"
  kill "$first_pid" 2>/dev/null
  exit 1
fi
sleep 0.5  # the created event, which takes F4, follows the window
wine "$driver" minimize || { echo "FAIL: could not minimise the window"; failed=1; }

# The second start: it must end by itself, and soon.
timeout 60 wine "$pelmora"
status=$?
if [ "$status" -eq 124 ]; then
  echo "FAIL: the second pelmora.exe did not end"
  failed=1
elif [ "$status" -ne 0 ]; then
  echo "FAIL: the second pelmora.exe ended with exit code $status, expected 0"
  failed=1
else
  echo "second pelmora.exe ended with exit code 0"
fi
wine "$driver" --gtest_filter='OneCopy.*' || failed=1

kill -0 "$first_pid" 2>/dev/null || { echo "FAIL: the first pelmora.exe has gone"; failed=1; }

# Ends the pelmora.exe of pid $1 through its window's close button; fails
# unless it ends with exit code 0.
close_pelmora() {
  wine "$driver" close >/dev/null 2>&1
  for _ in $(seq 1 100); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$1" 2>/dev/null; then
    echo "FAIL: pelmora.exe ($2) did not end"
    kill "$1" 2>/dev/null
    return 1
  fi
  wait "$1" || { echo "FAIL: pelmora.exe ($2) did not end with exit code 0"; return 1; }
}

# The restart's new run starts before the old one has closed.
wine "$pelmora" --milliseconds 250 &
restart_pid=$!
sleep 2
kill -0 "$restart_pid" 2>/dev/null || { echo "FAIL: the restarted run did not wait for the first"; failed=1; }
close_pelmora "$first_pid" first || failed=1
if [ -z "$(wine "$driver" wait | tr -d '\r')" ]; then
  echo "FAIL: the restarted run's window did not appear"
  failed=1
else
  sleep 0.5
  wine "$driver" --gtest_filter='StartedWithF4Taken.SpeedFromTheCommandLineIsInEveryBox' || failed=1
fi
close_pelmora "$restart_pid" restarted || failed=1
exit "$failed"
