#!/usr/bin/env bash
# The programs load on Windows 7 SP1: the loader refuses an exe whose
# subsystem version is above the system's (7 is 6.1), and stops at start with
# "entry point not found" on any imported function the system lacks. Reads
# each exe's headers and import table and checks every import against the
# documented minimum versions in windows_versions.txt.
#   exe_windows_versions_test.sh OBJDUMP VERSIONS_LIST EXE...
set -uo pipefail
objdump=$1 list=$2
shift 2

# "dll function" per import. objdump lists each DLL's imports under its
# "DLL Name:" line as "<tab>vma<tab> hint  name"; an import by ordinal has no
# name and is written "#ordinal".
imports_of() {
  "$objdump" -p "$1" | tr -d '\r' | awk '
    /^The Import Tables/ { inside = 1; next }
    /^(The |PE File)/ { inside = 0 }
    inside && /DLL Name:/ { dll = tolower($3); next }
    inside && dll != "" && /^\t[0-9a-f]+\t/ { print dll, ($3 != "" ? $3 : "#" $2) }'
}

failed=0
for exe in "$@"; do
  name=$(basename "$exe")
  subsystem=$("$objdump" -p "$exe" | awk '/^MajorSubsystemVersion/ { major = $2 } /^MinorSubsystemVersion/ { minor = $2 } END { print major "." minor }')
  if awk -v v="$subsystem" 'BEGIN { split(v, p, "."); exit !(p[1] > 6 || (p[1] == 6 && p[2] > 1)) }'; then
    echo "FAIL: $name asks for subsystem version $subsystem, above Windows 7's 6.1"
    failed=1
  fi
  imports=$(imports_of "$exe")
  if [ -z "$imports" ]; then
    echo "FAIL: no imports read from $name"
    failed=1
    continue
  fi
  # One pass: the list first, then this exe's imports.
  awk -v exe="$name" -v subsystem="$subsystem" -v listName="$(basename "$list")" '
    # Windows versions in order; 7 (with SP1) is the oldest one served.
    BEGIN { split("2000 xp vista 7 8 8.1 10", order, " "); for (i in order) rank[order[i]] = i; served = rank["7"] }
    FNR == NR { if ($0 !~ /^#/ && NF >= 3) version[tolower($1) " " $2] = $3; next }
    {
      count++
      key = $1 " " $2
      if (!(key in version)) { print "FAIL: " exe " imports " key ", which " listName " does not list"; failed = 1 }
      else if (!(version[key] in rank) || rank[version[key]] > served) {
        print "FAIL: " exe " imports " key ", which needs Windows " version[key] " (call it through late_bound.cpp)"; failed = 1
      }
    }
    END { print exe ": subsystem " subsystem ", " count " imports checked"; exit failed }' "$list" <(echo "$imports") || failed=1
done
exit "$failed"
