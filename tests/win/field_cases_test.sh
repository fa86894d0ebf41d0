#!/usr/bin/env bash
# Starts pelmora.exe as its restart with more rights does ("--milliseconds
# 250") while another program holds F4, then checks from the test driver that
# the speed arrived, that F4 comes through the keyboard hook, and that the
# process ends with exit code 0. Needs DISPLAY and WINEPREFIX (wine-env.sh).
#   field_cases_test.sh PELMORA_EXE DRIVER_EXE OUTPUT_DIR
set -uo pipefail
pelmora=$1 driver=$2 out=$3
mkdir -p "$out"
# A copy of its own: its pelmora.ini is this test's alone.
cp "$pelmora" "$out/pelmora.exe"
pelmora="$out/pelmora.exe"

wine "$driver" hold-f4 60000 > "$out/holder.txt" 2>&1 &
holder_pid=$!
for _ in $(seq 1 200); do grep -q holding "$out/holder.txt" && break; sleep 0.1; done
if ! grep -q holding "$out/holder.txt"; then
  echo "FAIL: the driver could not hold F4:" "$(cat "$out/holder.txt")"
  kill "$holder_pid" 2>/dev/null
  exit 1
fi

# Wine draws the caption bar itself, so that the screenshot shows the title.
wine reg add 'HKCU\Software\Wine\AppDefaults\pelmora.exe\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
rm -f "$(dirname "$pelmora")/pelmora.ini"  # the speed must come from the command line
wine "$pelmora" --milliseconds 250 &
pelmora_pid=$!
failed=0
geometry=$(wine "$driver" wait | tr -d '\r')
if [ -z "$geometry" ]; then
  echo "FAIL: the control window did not appear"
  failed=1
else
  sleep 0.5  # the created event, which takes F4, follows the window
  import -window root -crop "$geometry" +repage "$out/f4-taken.png" && echo "screenshot: $out/f4-taken.png"
  wine "$driver" --gtest_filter='StartedWithF4Taken.*' || failed=1
fi

wine "$driver" close >/dev/null 2>&1
for _ in $(seq 1 100); do kill -0 "$pelmora_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pelmora_pid" 2>/dev/null; then
  echo "FAIL: pelmora.exe did not end"
  kill "$pelmora_pid" 2>/dev/null
  failed=1
else
  wait "$pelmora_pid"
  status=$?
  [ "$status" -eq 0 ] || { echo "FAIL: pelmora.exe ended with exit code $status, expected 0"; failed=1; }
fi
# The holder lets go once the window is gone. Pelmora's hook passes F4 on,
# so the program that holds it still got the press.
wait "$holder_pid"
if ! grep -q "presses [1-9]" "$out/holder.txt"; then
  echo "FAIL: the program holding F4 got none of its presses:" $(tr -d '\r' < "$out/holder.txt")
  failed=1
fi
exit "$failed"
