#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every C++ file: the
# native build's (the core, the practice game, the tools, the tests and the
# benchmarks), then the files only the Windows build compiles (the Win32
# layer, the practice window, the Windows tests), parsed by clang against
# the mingw-w64 headers. Any finding fails. Needs the native build's compile
# database (cmake --preset native), which the test command makes first.
set -euo pipefail
cd "$(dirname "$0")/.."

database=build/native/compile_commands.json
[ -f "$database" ] || { echo "no $database: run 'cmake --preset native' first" >&2; exit 2; }
jobs=$(nproc)
root=$(pwd)

# Runs clang-tidy on the files of one build that match a pattern; prints the
# findings and fails on any.
tidy() {
  local build=$1 pattern=$2 log=$1/clang-tidy.log
  shift 2
  run-clang-tidy -quiet -p "$build" -j "$jobs" "$@" "$pattern" >"$log" 2>&1 || {
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E 'warning:|error:' | sort -u
    echo "clang-tidy found the faults above in $build (suppress a wrong one on its line with NOLINT(check) and the reason)" >&2
    return 1
  }
}

echo "== clang-tidy (.clang-tidy) on the native build"
tidy build/native "$root/(src|practice|tools|tests|bench)/"

echo "== clang-tidy on the Windows layer (mingw-w64 headers)"
# Configured once: the test command runs the Windows tests from that build
# meanwhile, and a configure would write their test files anew under them.
[ -f build/mingw/compile_commands.json ] || cmake --preset mingw >/dev/null
# clang finds the mingw-w64 C headers by itself for this target; the C++
# library is the one the posix compiler builds with.
gcc_include=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")/include
windows_args=(-extra-arg=--target=x86_64-w64-mingw32 -extra-arg=-nostdinc++)
for dir in c++ c++/x86_64-w64-mingw32 c++/backward; do windows_args+=("-extra-arg=-isystem$gcc_include/$dir"); done
tidy build/mingw "$root/(src/win32|practice/win32|tests/win|tests/e2e|tools/inspect/file_view_windows)" "${windows_args[@]}"
echo "clang-tidy: no finding"
