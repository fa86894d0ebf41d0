#!/usr/bin/env bash
# Two runs that stop with tiles left, under Wine: a game that freezes
# ("游戏没有响应点击") and a game closed mid-run. Each stop must write a
# flight recording beside the board reports by itself, say where on the
# status line after the stop's own words, and leave a folder that
# pelmora-inspect and pelmora-replay read: the closed game's run, short
# enough to be kept whole, must play back to the same decisions. Before the
# second stop, eleven older recordings and two folders that are none are put
# beside the first: the stop keeps the newest ten recordings and touches
# nothing else. Needs DISPLAY and WINEPREFIX (wine-env.sh).
#   recording_after_stop_test.sh PELMORA_EXE DRIVER_EXE PRACTICE_EXE INSPECT_EXE REPLAY_EXE OUTPUT_DIR
set -uo pipefail
pelmora=$1 driver=$2 practice=$3 inspect=$4 replay=$5 out=$6
export LC_ALL=C.UTF-8  # the folders' Chinese names, through winepath
rm -rf "$out"
mkdir -p "$out/portable"
cp "$pelmora" "$out/portable/pelmora.exe"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
saved_infix='；运行记录已保存到：'
drive() { wine "$driver" "$@" | tr -d '\r'; }

wait_for_log() {  # <log> <pattern> <seconds>
  local deadline=$((SECONDS + $3))
  until grep -q -- "$2" "$1" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

# Plays seed 7 with the practice options given until Pelmora stops; the
# game is closed first when the run is named "closed". Sets `folder` (Unix)
# to the recording the status line names.
#   play NAME EXPECTED_WORDS EXPECTED_STOP [practice options...]
play() {
  local name=$1 words=$2 stop=$3 log="$out/$1.log" status pelmora_pid practice_pid
  shift 3
  folder=""
  wine "$practice" --seed 7 --pos 360,50 --log "$(winepath -w "$log")" "$@" >/dev/null 2>&1 &
  practice_pid=$!
  wait_for_log "$log" ' window ' 20 || { fail "$name: the practice game did not open"; return; }
  wine "$out/portable/pelmora.exe" >/dev/null 2>&1 &
  pelmora_pid=$!
  [ -n "$(drive wait)" ] || fail "$name: the control window did not appear"
  drive change-settings 40 50 50 || fail "$name: could not set the speed"
  sleep 1  # the game's first paint
  [ "$(drive start)" = running ] || fail "$name: F4 did not start Pelmora"
  if [ "$name" = closed ]; then
    wait_for_log "$log" ' click ' 10 || fail "$name: no click came"
    sleep 0.3
    kill "$practice_pid"
  fi
  for _ in $(seq 1 150); do [[ "$(drive status)" == *"$saved_infix"* ]] && break; sleep 0.1; done
  status=$(drive status)
  echo "$name: status line: $status"
  [ "${status%%"$saved_infix"*}" = "$words" ] || fail "$name: the stop's own words are not '$words'"
  case "$status" in
    *"$saved_infix"*) folder=$(winepath -u "${status#*"$saved_infix"}") ;;
    *) fail "$name: the status line names no recording" ;;
  esac
  drive close >/dev/null 2>&1
  wait "$pelmora_pid" 2>/dev/null
  kill "$practice_pid" 2>/dev/null
  wait "$practice_pid" 2>/dev/null
  [ -n "$folder" ] && check_recording "$name" "$stop"
}

# The folder holds events.txt (UTF-8, CRLF) ending in the stop, and look
# pictures pelmora-inspect reads.
#   check_recording NAME EXPECTED_STOP
check_recording() {
  local name=$1 stop=$2 events="$folder/events.txt" lines crlf
  [ -f "$events" ] && [ -f "$folder/look-0000.bmp" ] || { fail "$name: $folder lacks events.txt or look-0000.bmp"; return; }
  cp -r "$folder" "$out/$name-recording"
  [ "$(head -n 1 "$events" | tr -d '\r')" = "Pelmora flight recording 1" ] || fail "$name: events.txt has no header"
  lines=$(wc -l <"$events")
  crlf=$(grep -c $'\r$' "$events")
  [ "$lines" = "$crlf" ] || fail "$name: $crlf of $lines lines of events.txt end in CRLF"
  grep -qE "^[0-9]+ stop $stop 0"$'\r$' "$events" || fail "$name: events.txt does not end the run with 'stop $stop'"
  [ "$(grep -c ' verdict ' "$events")" -gt 0 ] || fail "$name: events.txt holds no verdict"
  wine "$inspect" "$(winepath -w "$out/$name-recording/look-0000.bmp")" | tr -d '\r' >"$out/$name-inspect.txt"
  if grep -q '^Board: ' "$out/$name-inspect.txt"; then
    echo "ok: $name: pelmora-inspect reads the first look as a board"
  else
    fail "$name: pelmora-inspect does not read look-0000.bmp as a board"
  fi
  echo "ok: $name: $(grep -c ' capture ' "$events") captures, $(grep -c ' click ' "$events") clicks, $(ls "$folder" | grep -c '^look-') pictures, $(grep '^trimmed' "$events" | tr -d '\r')"
}

play frozen "游戏没有响应点击，已停止" ClicksNotTaken --freeze-after 30 --freeze-ms 20000
# With a trailing slash: Wine's Pictures is often a link to the home folder.
parent=$(dirname "$folder")/
[ -n "$folder" ] && grep -q '^trimmed 1' "$out/frozen-recording/events.txt" ||
  fail "frozen: a run of more than 5 s is not marked trimmed"
# pelmora-replay refuses a trimmed recording (exit 2) with its reason.
wine "$replay" "$(winepath -w "$out/frozen-recording")" >"$out/frozen-replay.txt" 2>&1
code=$?
[ "$code" = 2 ] && grep -q 'cannot be played from a start' "$out/frozen-replay.txt" ||
  fail "frozen: pelmora-replay ended with $code on a trimmed recording: $(tr -d '\r' <"$out/frozen-replay.txt")"

# Eleven older recordings (one a second's "(2)"), a board report and a folder
# of the player's named alike; none left from an earlier run of this test.
if [ -n "$folder" ]; then
  find "$parent" -maxdepth 1 -name 'Pelmora 运行记录 *' ! -path "$folder" -exec rm -rf {} +
  for day in 01 02 03 04 05 06 07 08 09 10; do
    mkdir -p "${parent}Pelmora 运行记录 2020-01-$day 120000" && touch "${parent}Pelmora 运行记录 2020-01-$day 120000/events.txt"
  done
  mkdir -p "${parent}Pelmora 运行记录 2020-01-01 120000 (2)" "${parent}Pelmora 棋盘 2019-01-01 120000" \
    "${parent}Pelmora 运行记录 旧的"
  first=$folder
fi

play closed "游戏窗口已关闭，已停止自动点击" GameClosedWhileClicking
if [ -n "$folder" ]; then
  kept=$(find "$parent" -maxdepth 1 -type d -name 'Pelmora 运行记录 2*' | wc -l)
  [ "$kept" = 10 ] || fail "after the second stop $kept recordings are kept, expected 10"
  for gone in "2020-01-01 120000" "2020-01-01 120000 (2)" "2020-01-02 120000"; do
    [ ! -e "${parent}Pelmora 运行记录 $gone" ] || fail "the old recording '$gone' was kept"
  done
  for stays in "$first" "$folder" "${parent}Pelmora 运行记录 2020-01-03 120000" "${parent}Pelmora 棋盘 2019-01-01 120000" \
    "${parent}Pelmora 运行记录 旧的"; do
    [ -d "$stays" ] || fail "'$(basename "$stays")' was deleted"
  done
  [ "$failed" = 1 ] || echo "ok: the newest 10 recordings are kept, the oldest 3 gone, other folders untouched"
  # Run whole: the closed game's recording plays back to the same decisions.
  if grep -q '^trimmed 0' "$out/closed-recording/events.txt"; then
    if wine "$replay" "$(winepath -w "$out/closed-recording")" >"$out/closed-replay.txt" 2>&1; then
      echo "ok: closed: $(tr -d '\r' <"$out/closed-replay.txt" | head -n 1)"
    else
      fail "closed: pelmora-replay: $(tr -d '\r' <"$out/closed-replay.txt" | tail -n 5)"
    fi
  else
    fail "closed: a run of under 5 s is marked trimmed"
  fi
  find "$parent" -maxdepth 1 -name 'Pelmora 运行记录 *' -exec rm -rf {} +
  rm -rf "${parent}Pelmora 棋盘 2019-01-01 120000"
fi
exit "$failed"
