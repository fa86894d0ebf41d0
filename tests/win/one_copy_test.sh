#!/usr/bin/env bash
# Starts pelmora.exe, minimises its window, starts it a second time and
# checks that the second run ends at once with exit code 0, having brought
# the first window back and to the front, and that only one control window
# exists. Needs DISPLAY and WINEPREFIX (wine-env.sh).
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
wine "$driver" close >/dev/null 2>&1
for _ in $(seq 1 100); do kill -0 "$first_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$first_pid" 2>/dev/null; then
  echo "FAIL: the first pelmora.exe did not end"
  kill "$first_pid" 2>/dev/null
  failed=1
else
  wait "$first_pid" || { echo "FAIL: the first pelmora.exe did not end with exit code 0"; failed=1; }
fi
exit "$failed"
