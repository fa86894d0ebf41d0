#!/usr/bin/env bash
# Chooses "保存棋盘图片" while Pelmora plays the practice game: once at 50 ms
# a pair, once at the fastest speed, and 25 times within a second at 50 ms.
# Each run must clear the board and stop by itself (the board's summary,
# "本局完成：…，已停止"), every request must give a folder of its own, none may be refused,
# and no folder window may open over the game while it plays. A second
# start with a speed during a run is told at once that its speed was not
# taken. Prints the
# pace (the median time between pairs, from the game's own log) of each run
# beside one without a report. Needs DISPLAY and WINEPREFIX (wine-env.sh).
#   report_during_run_test.sh PELMORA_EXE DRIVER_EXE PRACTICE_EXE OUTPUT_DIR
set -uo pipefail
pelmora=$1 driver=$2 practice=$3 out=$4
export LC_ALL=C.UTF-8  # the report folders' Chinese names, through winepath
checker="$(cd "$(dirname "$0")/../e2e" && pwd)/check_play_log.awk"
rm -rf "$out"
mkdir -p "$out/portable"
cp "$pelmora" "$out/portable/pelmora.exe"
failed=0
fail() { echo "FAIL: $*"; failed=1; }
saved_prefix='棋盘图片已保存到：'
done_status='本局完成：*，已停止'  # a pattern: the pairs and time vary

drive() { wine "$driver" "$@" | tr -d '\r'; }

wait_for_log() {  # <log> <pattern> <seconds>
  local deadline=$((SECONDS + $3))
  until grep -q -- "$2" "$1" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}

# Plays seed 7 at the speed given, choosing the report count times within a
# second once the run is under way; prints the median pair gap last.
#   play NAME MILLISECONDS COUNT
play() {
  local name=$1 speed=$2 count=$3
  local log="$out/$name.log" marker="$out/$name.start" answer status folder parent made figures
  rm -f "$log"
  wine "$practice" --seed 7 --pos 360,50 --log "$(winepath -w "$log")" >/dev/null 2>&1 &
  local practice_pid=$!
  wait_for_log "$log" ' window ' 20 || { fail "$name: the practice game did not open"; return; }
  rm -f "$out/portable/pelmora.ini"
  wine "$out/portable/pelmora.exe" >/dev/null 2>&1 &
  local pelmora_pid=$!
  [ -n "$(drive wait)" ] || fail "$name: the control window did not appear"
  # Beside the game, not over it; the stop box ticked, so the run ends by itself.
  drive change-settings "$speed" 50 50 || fail "$name: could not set the speed"
  sleep 1  # the game's first paint
  touch "$marker"
  [ "$(drive start)" = running ] || fail "$name: F4 did not start Pelmora"
  [ "$name" = plain_50ms ] && second_start_while_running "$speed"
  if [ "$count" -gt 0 ]; then
    sleep 0.2
    answer=$(drive board-report-often "$count" 1000)
    status=$(head -n 1 <<<"$answer")
    echo "$name: after $count report(s) the status line says: $status ($(sed -n 2p <<<"$answer"))"
    case "$status" in
      "$saved_prefix"*) folder=${status#"$saved_prefix"} ;;
      *) fail "$name: a report was not saved: '$status'" ;;
    esac
  fi
  wait_for_log "$log" ' cleared$' 60 || fail "$name: the board was not cleared"
  for _ in $(seq 1 50); do [[ "$(drive status)" == $done_status ]] && break; sleep 0.1; done
  status=$(drive status)
  [[ "$status" == $done_status ]] || fail "$name: Pelmora ended with '$status', expected '$done_status'"
  if [ "$count" -gt 0 ] && [ -n "${folder:-}" ]; then
    # With a trailing slash: Wine's Pictures is often a link to the home folder.
    parent=$(dirname "$(winepath -u "$folder")")/
    made=$(find "$parent" -maxdepth 1 -type d -name 'Pelmora 棋盘 *' -newer "$marker" | wc -l)
    [ "$made" = "$count" ] || fail "$name: $made report folders for $count requests"
    local with_files
    with_files=$(find "$parent" -maxdepth 1 -type d -name 'Pelmora 棋盘 *' -newer "$marker" \
      -exec test -s '{}/棋盘.bmp' -a -s '{}/棋盘.txt' ';' -print | wc -l)
    [ "$with_files" = "$count" ] || fail "$name: only $with_files of $made folders hold both files"
    echo "$name: $made folders for $count requests"
    find "$parent" -maxdepth 1 -type d -name 'Pelmora 棋盘 *' -newer "$marker" -exec rm -rf '{}' +
  fi
  # No folder window opened while it played (nor after: it opens none later).
  local opened
  opened=$(drive close-report-folder 500)
  [ -z "$opened" ] || fail "$name: a folder window opened during the run: '$opened'"
  figures=$(awk -v left=360 -v top=50 -v cleared=1 -v partner_floor=0 -f "$checker" "$log") ||
    fail "$name: the game's log breaks the rules"
  echo "$name: $figures"
  pace=$(awk '{ for (i = 1; i < NF; i++) if ($i == "median_pair_gap") print $(i + 1) }' <<<"$figures")
  drive close >/dev/null 2>&1
  for _ in $(seq 1 100); do kill -0 "$pelmora_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pelmora_pid" 2>/dev/null && { fail "$name: pelmora.exe did not end"; kill "$pelmora_pid"; }
  wait "$pelmora_pid" 2>/dev/null
  kill "$practice_pid" 2>/dev/null
  wait "$practice_pid" 2>/dev/null
  sleep 0.5
}

# A second start with a speed while the run goes on: the speed cannot change
# now, so the second start says so at once and the run keeps its own.
second_start_while_running() {  # <speed the run plays at>
  local said shown
  said=$(timeout 30 wine "$out/portable/pelmora.exe" --milliseconds 300 2>&1 >/dev/null | tr -d '\r')
  case "$said" in
    *正在自动点击*命令行给的速度未采用*) echo "ok: a second start during the run said: $said" ;;
    *) fail "a second start during the run said '$said', expected that its speed was not taken" ;;
  esac
  shown=$(drive settings)
  case "$shown" in
    "milliseconds=$1 "*) ;;
    *) fail "after a second start during the run Pelmora shows '$shown'" ;;
  esac
}

# The pace with a report beside the pace without, as a measurement: the
# machine's load decides the figures, so they are shown, not judged.
compare_pace() {  # <name> <pace without> <pace with>
  awk -v n="$1" -v a="$2" -v b="$3" 'BEGIN { if (a > 0) printf "pace %s: %.1f ms a pair without a report, %.1f ms with (%+.1f %%)\n", n, a, b, (b - a) * 100 / a }'
}

play plain_50ms 50 0; plain_50=$pace
play report_50ms 50 1; compare_pace 50ms "$plain_50" "$pace"
play plain_fastest 1 0; plain_fastest=$pace
play report_fastest 1 1; compare_pace fastest "$plain_fastest" "$pace"
play reports_25_50ms 50 25; compare_pace "50ms, 25 reports" "$plain_50" "$pace"
exit "$failed"
