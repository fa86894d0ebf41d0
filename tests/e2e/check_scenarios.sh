#!/usr/bin/env bash
# Holds the list of end-to-end games (scenarios.txt) and the group scripts
# (games/*.sh) to one another, so that a game is never registered and
# missing, nor written and never run: every listed name has its function in
# its group's script, once in the list; every function a group script defines
# is a listed scenario of that group, or a helper that some game calls.
# Prints each mismatch and fails on any; CMake runs it when it configures.
set -euo pipefail
cd "$(dirname "$0")"

bad=0
mismatch() { echo "tests/e2e/scenarios.txt: $*" >&2; bad=1; }
defined_in() { grep -oE '^[a-z_][a-z0-9_]*\(\)' "$1" | sed 's/()$//'; }

declare -A group_of
while read -r name group _; do
    [ -n "$name" ] && [ "${name:0:1}" != "#" ] || continue
    [ -z "${group_of[$name]:-}" ] || mismatch "$name is listed twice"
    group_of[$name]=$group
    if [ ! -f "games/$group.sh" ]; then
        mismatch "$name: no group script games/$group.sh"
    elif ! defined_in "games/$group.sh" | grep -qx "$name"; then
        mismatch "$name is listed in group $group, but games/$group.sh has no function $name"
    fi
done <scenarios.txt

# What the games' code calls, comments left out.
calls=$(cat games/*.sh | grep -vE '^[[:space:]]*#' | grep -vE '^[a-z_][a-z0-9_]*\(\)' || true)
calls+=$'\n'$(cat games/*.sh | sed -nE 's/^[a-z_][a-z0-9_]*\(\) *\{(.*)$/\1/p')
for script in games/*.sh; do
    group=$(basename "$script" .sh)
    [ "$group" != lib ] || continue
    for name in $(defined_in "$script"); do
        if [ -n "${group_of[$name]:-}" ]; then
            [ "${group_of[$name]}" = "$group" ] ||
                mismatch "$name is defined in $script but listed in group ${group_of[$name]}"
        elif ! grep -qE "(^|[^a-z0-9_])$name([^a-z0-9_]|$)" <<<"$calls"; then
            mismatch "$script defines $name, which is neither listed nor called: list it (name, group, one line of what it shows)"
        fi
    done
done
exit "$bad"
