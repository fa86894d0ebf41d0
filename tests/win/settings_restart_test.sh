#!/usr/bin/env bash
# Starts a copy of pelmora.exe in a folder of its own under Wine, changes the
# speed, the stop box and the window's place, closes it, and checks that the
# next start brings all three back from pelmora.ini beside it. Then starts it
# over files a player might have: a place off every monitor with a bad speed,
# garbage, and UTF-16 as Notepad saves it. Then speeds typed as a Chinese
# input method types them, each kept as F4 reads it, and pelmora.ini beside
# the program as something that cannot take the settings (a folder, a
# read-only file, a 200 MB file): they are kept in %APPDATA%\Pelmora and
# come back, the file is left alone, and the status line says so. Needs
# DISPLAY and WINEPREFIX (wine-env.sh). Last, hot key names that cannot be
# used, in the file and on the command line: told, F4 used, Ctrl+A left to
# the player's typing, the player's line kept.
#   settings_restart_test.sh PELMORA_EXE DRIVER_EXE OUTPUT_DIR
set -uo pipefail
pelmora=$1 driver=$2 out=$3
# Full-width digits and the report's Chinese texts pass through in UTF-8.
export LC_ALL=C.UTF-8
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

echo "== speeds as a Chinese input method types them: kept exactly as F4 plays them"
rm -f "$ini"
ideographic=$'\u3000'
typed_cases=($'\uFF11\uFF12\uFF13' "${ideographic}77${ideographic}" "$(printf '%67s' '')123")  # the last: 70 characters
played_cases=(123 77 123)
for i in "${!typed_cases[@]}"; do
  typed=${typed_cases[$i]} played=${played_cases[$i]}
  run_once type-speed "$typed"
  run_once
  expect_shown "milliseconds=$played seconds=0.$(printf '%03d' "$played") stopWhenDone=0 place=50,50" \
    "'$typed' (${#typed} characters) after a restart"
done

# Where the settings go when the file beside the program cannot take them.
appdata=$(winepath -u "$(wine cmd /c echo '%APPDATA%' | tr -d '\r')")
kept="$appdata/Pelmora/pelmora.ini"
[ -n "$appdata" ] || fail "no %APPDATA% under Wine"
echo "settings kept in the application data at $kept when not beside the program"

# Runs one start and also prints its status line at start.
run_with_status() {
  wine "$folder/pelmora.exe" &
  local pid=$!
  if [ -z "$(wine "$driver" wait | tr -d '\r')" ]; then
    fail "the control window did not appear"
  else
    sleep 0.3
    said=$(wine "$driver" status | tr -d '\r')
    # Once in a while under load (seen once in CI) the driver cannot move
    # the window it just found; a second try a moment later finds it.
    [ $# -gt 0 ] && { wine "$driver" "$@" || { sleep 0.5; wine "$driver" "$@"; } || fail "driver $* failed"; }
    shown=$(wine "$driver" settings | tr -d '\r')
  fi
  wine "$driver" close >/dev/null 2>&1
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then fail "pelmora.exe did not end"; kill "$pid" 2>/dev/null; else wait "$pid" || fail "exit code $?"; fi
}

expect_said() {
  case "$said" in
    "$1"*) echo "ok: $2: the status line says: $said" ;;
    *) fail "$2: the status line says '$said', expected it to start with '$1'" ;;
  esac
}

# check_fallback NAME EXPECTED_STATUS_START: the changes of one start come
# back at the next from the application data; pelmora.ini itself is untouched.
check_fallback() {
  local name=$1 expected=$2 before after
  rm -rf "$appdata/Pelmora"
  before=$(ls -ld --time-style=+%s.%N "$ini" 2>/dev/null | awk '{ print $1, $5, $6 }')
  run_with_status change-settings 321 260 170
  expect_said "$expected" "$name, first start"
  if [ -f "$kept" ] && tr -d '\r' < "$kept" | grep -qx 'milliseconds=321'; then
    echo "ok: $name: the changes went to $kept"
  else
    fail "$name: no milliseconds=321 in $kept"
  fi
  run_with_status
  expect_shown "milliseconds=321 seconds=0.321 stopWhenDone=1 place=260,170" "$name, after a restart"
  expect_said "$expected" "$name, second start"
  after=$(ls -ld --time-style=+%s.%N "$ini" 2>/dev/null | awk '{ print $1, $5, $6 }')
  [ "$before" = "$after" ] || fail "$name: pelmora.ini changed ('$before' became '$after')"
}

echo "== pelmora.ini is a folder"
rm -rf "$ini"; mkdir "$ini"
check_fallback "a folder" "程序旁的pelmora.ini无法写入，设置改存到："
rmdir "$ini"

echo "== pelmora.ini is read-only"
printf '[Pelmora]\r\nmilliseconds=222\r\nstopWhenDone=0\r\n' > "$ini"
chmod a-w "$ini"
rm -rf "$appdata/Pelmora"
run_with_status
expect_shown "milliseconds=222 seconds=0.222 stopWhenDone=0 place=50,50" "a read-only file is still read"
check_fallback "a read-only file" "程序旁的pelmora.ini无法写入，设置改存到："
chmod u+w "$ini"; rm -f "$ini"

echo "== a 200 MB pelmora.ini"
printf '[Pelmora]\r\nmilliseconds=222\r\n' > "$ini"
truncate -s 200M "$ini"
head_before=$(head -c 64 "$ini" | od -An -tx1 | tr -d ' \n')
check_fallback "200 MB" "程序旁的pelmora.ini过大，不是设置文件，未读取也未改动；设置改存到："
[ "$(stat -c %s "$ini")" = $((200 * 1024 * 1024)) ] || fail "200 MB: pelmora.ini is $(stat -c %s "$ini") bytes now"
[ "$(head -c 64 "$ini" | od -An -tx1 | tr -d ' \n')" = "$head_before" ] || fail "200 MB: pelmora.ini was written over"
rm -f "$ini"

echo "== neither beside the program nor in the application data"
mkdir "$ini"
rm -rf "$appdata/Pelmora"; mkdir -p "$kept"  # a folder where the file would go
run_with_status change-settings 444 260 170
expect_said "无法保存设置：程序文件夹和AppData都不能写入" "nowhere to keep them"
rmdir "$ini" "$kept"; rm -rf "$appdata/Pelmora"

# Hot key names that cannot be used, in pelmora.ini or on the command line:
# the status line says so once with the key used instead, that key (F4)
# works, nothing else is taken from the player's typing, and the player's
# line is still in pelmora.ini, as written, after Pelmora has closed (and
# saved). check_unusable_key EXPECTED_STATUS_START [PELMORA_ARGUMENTS...]
check_unusable_key() {
  local expected=$1 typed
  shift
  wine "$folder/pelmora.exe" "$@" &
  local pid=$!
  if [ -z "$(wine "$driver" wait | tr -d '\r')" ]; then
    fail "the control window did not appear"
  else
    sleep 0.3
    said=$(wine "$driver" status | tr -d '\r')
    expect_said "$expected" "'${*:-pelmora.ini}'"
    wine "$driver" hold-f4 0 >/dev/null 2>&1 && fail "'$*': F4 is not taken instead"
    typed=$(wine "$driver" type-in-own-window | tr -d '\r')
    [ "$typed" = x ] || fail "'$*': Ctrl+A did not select all in a window of the test's own ('$typed')"
  fi
  wine "$driver" close >/dev/null 2>&1
  for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$pid" 2>/dev/null; then fail "pelmora.exe did not end"; kill "$pid" 2>/dev/null; else wait "$pid" || fail "exit code $?"; fi
}

expect_line_kept() {  # the line as written, UTF-8
  if tr -d '\r' < "$ini" | grep -qxF "hotkey=$1"; then echo "ok: the line 'hotkey=$1' is kept"; else fail "the line 'hotkey=$1' is gone: $(cat "$ini")"; fi
}

echo "== hot key names that cannot be used"
rm -f "$ini"
two_modifiers="除F1到F24外，其他键须与Ctrl、Alt、Shift中的两个同按"
for written in $'\uFF26\uFF19' 'Ctrl+' 'Ctrl+A' 'Ctrl+Space' 'Alt+F4'; do
  printf '[Pelmora]\r\nhotkey=%s\r\n' "$written" > "$ini"
  case "$written" in
    Ctrl+A | Ctrl+Space) check_unusable_key "pelmora.ini里的热键${written}无法使用，已改用F4：$two_modifiers" ;;
    Alt+F4) check_unusable_key "pelmora.ini里的热键${written}无法使用，已改用F4：Alt+F4、Shift+F10" ;;
    *) check_unusable_key "pelmora.ini里的热键${written}无法使用，已改用F4" ;;
  esac
  expect_line_kept "$written"
done
echo "== full-width F9 in a UTF-16 pelmora.ini, as Notepad saves it"
printf '[Pelmora]\r\nhotkey=\uFF26\uFF19\r\n' | iconv -f UTF-8 -t UTF-16 > "$ini"
check_unusable_key $'pelmora.ini里的热键\uFF26\uFF19无法使用，已改用F4'
expect_line_kept $'\uFF26\uFF19'
echo "== --hotkey A and --hotkey Ctrl+A: told, the file's key or F4 used"
rm -f "$ini"
check_unusable_key "命令行的热键A无法使用，已改用F4：$two_modifiers" --hotkey A
check_unusable_key "命令行的热键Ctrl+A无法使用，已改用F4：$two_modifiers" --hotkey Ctrl+A
rm -f "$ini"

exit "$failed"
