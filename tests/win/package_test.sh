#!/usr/bin/env bash
# The release package as a user gets it: builds the zip with CPack, unpacks
# it into a fresh folder, checks its files and SHA256SUMS and the version in
# pelmora.exe, then starts that pelmora.exe under Wine, waits for its window,
# closes it (WM_CLOSE) and expects exit code 0. Needs DISPLAY and WINEPREFIX
# (wine-env.sh).
#   package_test.sh CPACK CPACK_CONFIG VERSION WINDRES DRIVER_EXE WORK_DIR
set -uo pipefail
cpack=$1 config=$2 version=$3 windres=$4 driver=$5 work=$6

fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$work"
mkdir -p "$work/unpacked"
name=pelmora-$version-win64
# Under a UTF-8 locale only does the zip keep the guide's Chinese name.
LC_ALL=C.UTF-8 "$cpack" --config "$config" -B "$work/package" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack could not build the package"; }
zip=$work/package/$name.zip
[ -f "$zip" ] || fail "no $name.zip; cpack made: $(ls "$work/package")"
(cd "$work/unpacked" && LC_ALL=C.UTF-8 cmake -E tar xf "$zip") || fail "cannot unpack $zip"
folder=$work/unpacked/$name
[ -d "$folder" ] || fail "the zip does not hold one folder $name"

cd "$folder" || exit 1
for file in pelmora.exe pelmora-practice.exe pelmora-inspect.exe 使用说明.md LICENSE SHA256SUMS; do
  [ -s "$file" ] || fail "the package has no $file"
done
grep -q '^MIT License' LICENSE || fail "LICENSE is not the MIT licence"
sha256sum --strict -c SHA256SUMS || fail "SHA256SUMS does not verify"
listed=$(awk '{ print $2 }' SHA256SUMS | sort)
present=$(find . -type f ! -name SHA256SUMS -printf '%P\n' | sort)
[ "$listed" = "$present" ] || fail "SHA256SUMS covers: $listed; the package holds: $present"

resources=$("$windres" -i pelmora.exe -O rc 2>/dev/null)
grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$resources" ||
  fail "pelmora.exe's version resource does not say $version: $(grep -i version <<<"$resources")"

wine ./pelmora.exe &
pelmora_pid=$!
geometry=$(wine "$driver" wait | tr -d '\r')
if [ -z "$geometry" ]; then
  kill "$pelmora_pid" 2>/dev/null
  fail "the unpacked pelmora.exe showed no window titled Pelmora"
fi
echo "the unpacked pelmora.exe shows its window at $geometry"
wine "$driver" close || fail "cannot send WM_CLOSE to the window"
wait "$pelmora_pid"
status=$?
[ "$status" -eq 0 ] || fail "the unpacked pelmora.exe ended with exit code $status, expected 0"
echo "the unpacked pelmora.exe ended with exit code 0"
