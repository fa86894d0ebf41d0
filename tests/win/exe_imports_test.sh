#!/usr/bin/env bash
# pelmora.exe stands alone: it imports system DLLs only, no C++ runtime,
# libgcc, winpthread or zlib DLL that would have to sit beside it.
#   exe_imports_test.sh OBJDUMP PELMORA_EXE
set -euo pipefail
imports=$("$1" -p "$2" | sed -n 's/.*DLL Name: //p' | tr 'A-Z' 'a-z' | tr -d '\r')
echo "imports:" $imports
allowed=" kernel32.dll user32.dll gdi32.dll msvcrt.dll comctl32.dll uxtheme.dll shell32.dll winmm.dll advapi32.dll dwmapi.dll "
for dll in $imports; do
  case "$allowed" in
    *" $dll "*) ;;
    *) echo "FAIL: pelmora.exe needs $dll beside it"; exit 1 ;;
  esac
done
