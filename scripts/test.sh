#!/usr/bin/env bash
# Checks the format, builds and runs every test: the native suite (with
# sanitizers) and clang-tidy over it, and the Windows build's tests under
# Wine in private X displays.
#
# The order is chosen for a 2-core machine. The Windows programs are built
# first, with both cores; then their tests run under Wine in two lanes in the
# background, while the native build, its tests and clang-tidy take what the
# Wine games leave of the cores. The games go first: they run at nice -5
# where the system allows it (as root, as in CI), else the rest runs at
# nice 5, so that the games meet a machine as busy as a player's and never a
# starved one. A priority raised for the games, rather than one lowered for
# the rest, keeps the rest going when another job keeps the cores busy too.
# clang-tidy needs only the compile database, not the build: it runs in the
# background from the start, 10 below the native build and tests, so that it
# takes the moments they leave a core idle (a link, a test that waits, the
# last long file) and the cores whole once they are done, and never slows
# them or the games.
# Every failing test's output is printed, the native ones as they fail, the
# Windows ones with their lane's log at the end, clang-tidy's findings after
# the native tests.
#   PELMORA_WINE_LANES  how many Wine lanes (default 2)
set -uo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh || exit 1
jobs=$(nproc)
games_first=(nice -n -5)
rest=()
below_rest=(nice -n 10)
if ! nice -n -5 true 2>/dev/null; then
  games_first=()
  rest=(nice -n 5)
  below_rest=(nice -n 15)
fi
started=$SECONDS
stamp() { echo "   ($(((SECONDS - started) / 60)) min $(((SECONDS - started) % 60)) s into the test command)"; }

bash scripts/check-format.sh || exit 1

echo "== configure"
cmake --preset native >/dev/null || exit 1
cmake --preset mingw >/dev/null || exit 1

echo "== Windows build (mingw-w64)"
cmake --build --preset mingw -j "$jobs" || exit 1
stamp

echo "== Windows tests under Wine: ${PELMORA_WINE_LANES:-2} lanes in the background (their logs follow at the end)"
"${games_first[@]}" bash scripts/windows-tests.sh "${PELMORA_WINE_LANES:-2}" >build/windows-tests.log 2>&1 &
windows_tests=$!

echo "== clang-tidy in the background, below the native build (its log follows the native tests)"
"${below_rest[@]}" bash scripts/static-analysis.sh >build/clang-tidy-run.log 2>&1 &
clang_tidy=$!

failed=()
echo "== native build (AddressSanitizer, UndefinedBehaviorSanitizer) and its tests"
if "${rest[@]}" cmake --build --preset native -j "$jobs"; then
  "${rest[@]}" ctest --preset native -j "$jobs" || failed+=("native tests")
else
  failed+=("native build")
fi
stamp

echo "== waiting for clang-tidy"
wait "$clang_tidy" || failed+=("clang-tidy")
cat build/clang-tidy-run.log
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
