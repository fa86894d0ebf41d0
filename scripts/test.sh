#!/usr/bin/env bash
# Checks the format, builds and runs every test: the native suite (with
# sanitizers) and clang-tidy over it, then the Windows build and its tests
# under Wine in a private X display.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
jobs=$(nproc)

bash scripts/check-format.sh

echo "== native build and tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

bash scripts/static-analysis.sh

echo "== Windows build (mingw-w64) and tests under Wine"
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$jobs"
PELMORA_XVFB=1 source scripts/wine-env.sh
ctest --preset mingw
