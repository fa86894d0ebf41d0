#!/usr/bin/env bash
# Starts pelmora.exe, minimises its window, starts it a second time and
# checks that the second run ends at once with exit code 0, having brought
# the first window back and to the front, and that only one control window
# exists. Then starts it as the restart with more rights does
# ("--restarted --milliseconds 250") while the first still runs: that run
# waits for the first to close and then opens with the speed. A player's
# second start with "--milliseconds N" hands N to the running copy. With the
# running copy frozen, a second start still ends within a second, and says
# at once that its speed was not taken. Needs DISPLAY and WINEPREFIX
# (wine-env.sh).
#   one_copy_test.sh PELMORA_EXE DRIVER_EXE OUTPUT_DIR
set -uo pipefail
pelmora=$1 driver=$2 out=$3
# A copy of its own: its pelmora.ini is this test's alone.
mkdir -p "$out"
cp "$pelmora" "$out/pelmora.exe"
pelmora="$out/pelmora.exe"
export LC_ALL=C.UTF-8  # the second start's Chinese words on its stderr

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
wine "$pelmora" --restarted --milliseconds 250 &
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

# A second start as a player makes it: "pelmora.exe --milliseconds N".
#   second_start NAME [ARGUMENTS...]: sets second_status, second_seconds, second_said
second_start() {
  local name=$1 started
  shift
  started=$(date +%s.%N)
  timeout 30 wine "$pelmora" "$@" 2>"$tmp/said.txt" >/dev/null
  second_status=$?
  second_seconds=$(echo "$(date +%s.%N) - $started" | bc)
  second_said=$(tr -d '\r' < "$tmp/said.txt" | grep -v '^[0-9a-f]*:' || true)
  echo "$name: ended with $second_status after $second_seconds s${second_said:+, saying: $second_said}"
  [ "$second_status" -eq 0 ] || { echo "FAIL: $name: exit code $second_status, expected 0 (124: it hung)"; failed=1; }
}
tmp=$(mktemp -d)

second_start "a speed for the running copy" --milliseconds 400
shown=$(wine "$driver" settings | tr -d '\r')
case "$shown" in
  milliseconds=400\ *) echo "ok: the running copy took the speed: $shown" ;;
  *) echo "FAIL: the running copy shows '$shown' after a second start with --milliseconds 400"; failed=1 ;;
esac

# Frozen: its threads stopped, as a hung copy's are, so nothing it is sent is answered.
kill -STOP "$restart_pid"
second_start "frozen first copy"
# The figure the player feels is about one second; Wine's own start is in it,
# and a loaded machine stretches both, so the bound is generous.
[ "$(echo "$second_seconds < 5" | bc)" = 1 ] || { echo "FAIL: the second start took $second_seconds s"; failed=1; }
second_start "frozen first copy, with a speed" --milliseconds 500
[ "$(echo "$second_seconds < 5" | bc)" = 1 ] || { echo "FAIL: the second start took $second_seconds s"; failed=1; }
case "$second_said" in
  *命令行给的速度未采用*) echo "ok: the second start said at once that its speed was not taken" ;;
  *) echo "FAIL: the second start did not say its speed was not taken"; failed=1 ;;
esac
kill -CONT "$restart_pid"
sleep 1
shown=$(wine "$driver" settings | tr -d '\r')
case "$shown" in
  milliseconds=400\ *) echo "ok: woken, the first copy kept its speed: $shown" ;;
  *) echo "FAIL: woken, the first copy shows '$shown', expected the speed 400 it had"; failed=1 ;;
esac
rm -rf "$tmp"

close_pelmora "$restart_pid" restarted || failed=1
exit "$failed"
