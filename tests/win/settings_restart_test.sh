#!/usr/bin/env bash
# Starts a copy of pelmora.exe in a folder of its own under Wine, changes the
# speed, the stop box and the window's place, closes it, and checks that the
# next start brings all three back from pelmora.ini beside it. Then starts it
# over files a player might have: a place off every monitor with a bad speed,
# garbage, and UTF-16 as Notepad saves it. Needs DISPLAY and WINEPREFIX
# (wine-env.sh).
#   settings_restart_test.sh PELMORA_EXE DRIVER_EXE OUTPUT_DIR
set -uo pipefail
pelmora=$1 driver=$2 out=$3
folder="$out/portable"
rm -rf "$folder"
mkdir -p "$folder"
cp "$pelmora" "$folder/pelmora.exe"
ini="$folder/pelmora.ini"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# Runs one start: waits for the window, runs the driver command given, prints
# what the window shows (driver "settings"), closes it and checks its exit.
run_once() {
  wine "$folder/pelmora.exe" &
  local pid=$!
  if [ -z "$(wine "$driver" wait | tr -d '\r')" ]; then
    fail "the control window did not appear"
  else
    [ $# -gt 0 ] && { wine "$driver" "$@" || fail "driver $* failed"; }
    shown=$(wine "$driver" settings | tr -d '\r')
  fi
  wine "$driver" close >/dev/null 2>&1
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then
    fail "pelmora.exe did not end"
    kill "$pid" 2>/dev/null
  else
    wait "$pid" || fail "pelmora.exe ended with exit code $?, expected 0"
  fi
}

expect_shown() {
  if [ "$shown" = "$1" ]; then echo "ok: $2: $shown"; else fail "$2: shows '$shown', expected '$1'"; fi
}

echo "== first start, no file: today's defaults, then the player's choices"
run_once change-settings 1 200 150
expect_shown "milliseconds=1 seconds=0.001 stopWhenDone=1 place=200,150" "the changes before closing"
if [ -f "$ini" ]; then
  echo "pelmora.ini after closing:"; sed 's/^/  /' "$ini"
  tr -d '\r' < "$ini" | grep -qx 'milliseconds=1' || fail "the file does not hold the speed"
else
  fail "closing wrote no pelmora.ini beside pelmora.exe"
fi

echo "== restart: all three come back"
run_once
expect_shown "milliseconds=1 seconds=0.001 stopWhenDone=1 place=200,150" "after a restart"

echo "== a place off every monitor and a bad speed: those two ignored, the stop box kept"
printf '[Pelmora]\r\nmilliseconds=abc\r\nstopWhenDone=1\r\nwindowLeft=5000\r\nwindowTop=4000\r\n' > "$ini"
run_once
expect_shown "milliseconds=1000 seconds=1 stopWhenDone=1 place=50,50" "off the monitors"

echo "== a garbled file: defaults"
head -c 300 /dev/urandom > "$ini"
run_once
expect_shown "milliseconds=1000 seconds=1 stopWhenDone=0 place=50,50" "garbled"

echo "== UTF-16 with a byte order mark, as Notepad saves it"
printf '[Pelmora]\r\nmilliseconds=250\r\nstopWhenDone=0\r\nwindowLeft=300\r\nwindowTop=200\r\n' | iconv -f UTF-8 -t UTF-16 > "$ini"
run_once
expect_shown "milliseconds=250 seconds=0.25 stopWhenDone=0 place=300,200" "UTF-16"

exit "$failed"
