#!/usr/bin/env bash
# Runs the Windows layer's parts test under Wine. Its windows are not left to
# a window manager (Xvfb has none), which would make Wine wait two seconds
# for each window to be withdrawn when it is destroyed.
#   win32_parts_test.sh PARTS_TEST_EXE [GTEST_ARGUMENTS...]
set -uo pipefail
exe=$1
shift
wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$(basename "$exe")\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
wine "$exe" "$@"
