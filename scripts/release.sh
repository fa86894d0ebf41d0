#!/usr/bin/env bash
# Builds the release package build/mingw/package/pelmora-<version>-win64.zip:
# pelmora.exe, pelmora-practice.exe, pelmora-inspect.exe, the player's guide
# (使用说明.md) with its pictures, LICENSE and SHA256SUMS. The version is the
# one in project(Pelmora VERSION ...) of CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/deps.sh
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$(nproc)" --target pelmora pelmora-practice pelmora-inspect
# The zip stores the guide's Chinese file name as UTF-8 only under a UTF-8 locale.
LC_ALL=C.UTF-8 cpack --preset mingw
