#!/usr/bin/env bash
# Checks the format, builds and runs every test: the native suite (with
# sanitizers) and clang-tidy over it, and the Windows build's tests under
# Wine in private X displays.
#
# The order is chosen for a 2-core machine. The Windows programs are built
# first, with both cores; then their tests run under Wine in two lanes in the
# background, while the native build, its tests and clang-tidy take what the
# Wine games leave of the cores, at the lowest priority (nice 19), so that the
# games meet a machine as busy as a player's and never a starved one.
# Every failing test's output is printed, the native ones as they fail, the
# Windows ones with their lane's log at the end.
#   PELMORA_WINE_LANES  how many Wine lanes (default 2)
set -uo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh || exit 1
jobs=$(nproc)
started=$SECONDS
stamp() { echo "   ($(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s into the test command)"; }

bash scripts/check-format.sh || exit 1

echo "== configure"
cmake --preset native >/dev/null || exit 1
cmake --preset mingw >/dev/null || exit 1

# The native build starts at once at nice 19: it takes only the moments the
# Windows build leaves free (its links, its single-file waits).
echo "== native build (AddressSanitizer, UndefinedBehaviorSanitizer) in the background, at nice 19"
nice -n 19 cmake --build --preset native -j "$jobs" >build/native-build.log 2>&1 &
native_build=$!

echo "== Windows build (mingw-w64)"
cmake --build --preset mingw -j "$jobs" || { kill "$native_build" 2>/dev/null; exit 1; }
stamp

echo "== Windows tests under Wine: ${PELMORA_WINE_LANES:-2} lanes in the background (their logs follow at the end)"
bash scripts/windows-tests.sh "${PELMORA_WINE_LANES:-2}" >build/windows-tests.log 2>&1 &
windows_tests=$!

failed=()
echo "== native build, its tests, at nice 19"
if wait "$native_build"; then
  tail -n 3 build/native-build.log
  nice -n 19 ctest --preset native -j "$jobs" || failed+=("native tests")
else
  cat build/native-build.log
  failed+=("native build")
fi
stamp
nice -n 19 bash scripts/static-analysis.sh || failed+=("clang-tidy")
stamp

echo "== waiting for the Windows tests"
wait "$windows_tests" || failed+=("Windows tests")
cat build/windows-tests.log
stamp

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED: ${failed[*]}"
  exit 1
fi
echo "All tests passed."
