#!/usr/bin/env bash
# Opens the practice game and pelmora.exe under Wine, chooses "保存棋盘图片"
# in the system menu while Pelmora is stopped and again while it plays, and
# checks each report folder: an 800 x 600 32-bit 棋盘.bmp that
# pelmora-inspect reads to the very grid and pairs 棋盘.txt gives, 棋盘.txt
# with CRLF line ends, and the same grid pelmora-inspect reads from the
# game's own picture. The folder opens in a window only while stopped. Needs DISPLAY
# and WINEPREFIX (wine-env.sh).
#   board_report_test.sh PELMORA_EXE DRIVER_EXE PRACTICE_EXE INSPECT_EXE OUTPUT_DIR
set -uo pipefail
pelmora=$1 driver=$2 practice=$3 inspect=$4 out=$5
# The report's folder has a Chinese name, which winepath takes in UTF-8.
export LC_ALL=C.UTF-8
rm -rf "$out"
mkdir -p "$out/portable"
cp "$pelmora" "$out/portable/pelmora.exe"  # no settings from an earlier run
failed=0
fail() { echo "FAIL: $*"; failed=1; }
saved_prefix='棋盘图片已保存到：'

wine "$practice" --seed 7 --save-bmp "$(winepath -w "$out/game.bmp")" >/dev/null 2>&1
wine "$inspect" "$(winepath -w "$out/game.bmp")" | tr -d '\r' > "$out/game-inspect.txt"
# The game logs its window once it shows it: on a busy machine that can be
# seconds after its start, and a report made before would find no game.
wine "$practice" --seed 7 --pos 360,50 --log "$(winepath -w "$out/practice.log")" >/dev/null 2>&1 &
practice_pid=$!
for _ in $(seq 1 200); do grep -q ' window ' "$out/practice.log" 2>/dev/null && break; sleep 0.1; done
grep -q ' window ' "$out/practice.log" 2>/dev/null || fail "the practice game did not open within 20 s"
# Explorer, which the report opens, must not hold the test's output open.
wine "$out/portable/pelmora.exe" >"$out/pelmora.out" 2>&1 &
pelmora_pid=$!
[ -n "$(wine "$driver" wait | tr -d '\r')" ] || fail "the control window did not appear"
sleep 1  # the game's first paint

# Checks one report: the status line that names its folder, then the files.
#   check_report NAME EXPECTED_STATE(stopped|running)
check_report() {
  local name=$1 state=$2
  local answer status folder unix
  answer=$(wine "$driver" board-report | tr -d '\r')
  status=$(head -n 1 <<<"$answer")
  echo "$name: status line: $status"
  [ "$(sed -n 2p <<<"$answer")" = "$state" ] || fail "$name: Pelmora is $(sed -n 2p <<<"$answer") after the report, expected $state"
  case "$status" in
    "$saved_prefix"*) folder=${status#"$saved_prefix"} ;;
    *) fail "$name: the status line does not say where the report went"; return ;;
  esac
  unix=$(winepath -u "$folder")
  [ -f "$unix/棋盘.bmp" ] && [ -f "$unix/棋盘.txt" ] || { fail "$name: $unix lacks 棋盘.bmp or 棋盘.txt"; return; }
  cp "$unix/棋盘.bmp" "$out/$name.bmp"
  tr -d '\r' < "$unix/棋盘.txt" > "$out/$name.txt"
  # BITMAPINFOHEADER: width at 18, height at 22 (4 bytes), bits at 28 (2).
  local header
  header=$(od -An -tu4 -j18 -N8 "$out/$name.bmp" | xargs)" "$(od -An -tu2 -j28 -N2 "$out/$name.bmp" | xargs)
  [ "$header" = "800 600 32" ] || fail "$name: 棋盘.bmp is '$header' (width height bits), expected '800 600 32'"
  wine "$inspect" "$(winepath -w "$out/$name.bmp")" | tr -d '\r' > "$out/$name-inspect.txt"
  sed -n '/^Board: /,$p' "$out/$name.txt" > "$out/$name-reading.txt"
  if diff -q "$out/$name-inspect.txt" "$out/$name-reading.txt" >/dev/null; then
    echo "ok: $name: pelmora-inspect reads 棋盘.bmp exactly as 棋盘.txt says"
  else
    fail "$name: pelmora-inspect reads 棋盘.bmp otherwise than 棋盘.txt says"
    diff "$out/$name-inspect.txt" "$out/$name-reading.txt" | head -20
  fi
  grep -q "^当时状态：$([ "$state" = running ] && echo 正在自动点击 || echo 已停止)$" "$out/$name.txt" ||
    fail "$name: 棋盘.txt does not say Pelmora was $state"
  grep -q '^游戏窗口：左 360，上 50，右 1160，下 650（800 × 600）$' "$out/$name.txt" ||
    fail "$name: 棋盘.txt does not give the game window at 360,50 800 x 600"
  sed -n '1,9p' "$out/$name.txt" | sed 's/^/  /'
  # Every line ends in CRLF, as Notepad before Windows 10 1809 needs.
  local lines crlf
  lines=$(wc -l < "$unix/棋盘.txt")
  crlf=$(grep -c $'\r$' "$unix/棋盘.txt")
  if [ "$lines" -gt 10 ] && [ "$crlf" = "$lines" ]; then
    echo "ok: $name: all $lines lines of 棋盘.txt end in CRLF"
  else
    fail "$name: $crlf of $lines lines of 棋盘.txt end in CRLF"
  fi
  # Stopped, the folder was opened for the player; closed again, it no longer
  # covers the game. Running, no window may come over the board.
  local opened
  if [ "$state" = stopped ]; then
    opened=$(wine "$driver" close-report-folder | tr -d '\r')
    if [ -n "$opened" ]; then echo "ok: $name: the folder opened in a window titled '$opened'"; else fail "$name: no window showed the report folder"; fi
  else
    opened=$(wine "$driver" close-report-folder 2000 | tr -d '\r')
    if [ -z "$opened" ]; then echo "ok: $name: no folder window opened during the run"; else fail "$name: a folder window '$opened' opened during the run"; fi
  fi
  rm -rf "$unix"  # kept in $out; the prefix's Pictures stays as it was
}

check_report stopped stopped
# Before any click the report's grid is the game's own picture's grid.
if diff <(sed -n '1,12p' "$out/game-inspect.txt") <(sed -n '1,12p' "$out/stopped-inspect.txt") >/dev/null; then
  echo "ok: the report's grid is the grid of the game's own picture"
else
  fail "the report's grid differs from the game's own picture's"
fi

[ "$(wine "$driver" start | tr -d '\r')" = running ] || fail "F4 did not start Pelmora"
# A start that succeeded keeps the settings at once, before any close (just
# after the timer starts, which the driver sees first).
for _ in $(seq 1 20); do [ -f "$out/portable/pelmora.ini" ] && break; sleep 0.1; done
[ -f "$out/portable/pelmora.ini" ] || fail "the start saved no pelmora.ini beside pelmora.exe"
sleep 0.5
check_report running running

# The game drawn away from its usual place: pelmora-inspect finds the board,
# reads the same grid as from the unmoved picture, says where it found it,
# and clicks by it.
for offset in 11,-13 -15,17; do
  wine "$practice" --seed 7 --board-offset "$offset" --save-bmp "$(winepath -w "$out/moved.bmp")" >/dev/null 2>&1
  wine "$inspect" "$(winepath -w "$out/moved.bmp")" | tr -d '\r' > "$out/moved-inspect.txt"
  dx=${offset%,*} dy=${offset#*,}
  if diff <(sed -n '1,12p' "$out/game-inspect.txt") <(sed -n '1,12p' "$out/moved-inspect.txt") >/dev/null &&
     grep -q "^Board found ($dx, $dy) pixels from where it is expected" "$out/moved-inspect.txt"; then
    echo "ok: a board drawn $offset away reads as the same grid, found there"
  else
    fail "a board drawn $offset away reads otherwise"
    diff <(sed -n '1,12p' "$out/game-inspect.txt") <(sed -n '1,12p' "$out/moved-inspect.txt") | head -10
    tail -n 3 "$out/moved-inspect.txt"
  fi
  first_click=$(grep -m1 'clicked at' "$out/game-inspect.txt" | sed -E 's/.*clicked at \(([0-9]+), ([0-9]+)\).*/\1 \2/')
  moved_click=$(grep -m1 'clicked at' "$out/moved-inspect.txt" | sed -E 's/.*clicked at \(([0-9]+), ([0-9]+)\).*/\1 \2/')
  read -r x y <<<"$first_click"
  [ "$moved_click" = "$((x + dx)) $((y + dy))" ] || fail "the first click on the board drawn $offset away is at $moved_click, not $((x + dx)) $((y + dy))"
done

wine "$driver" close >/dev/null 2>&1
for _ in $(seq 1 100); do kill -0 "$pelmora_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pelmora_pid" 2>/dev/null && { fail "pelmora.exe did not end"; kill "$pelmora_pid"; }
wait "$pelmora_pid" || fail "pelmora.exe ended with exit code $?"
kill "$practice_pid" 2>/dev/null
wait "$practice_pid" 2>/dev/null
exit "$failed"
