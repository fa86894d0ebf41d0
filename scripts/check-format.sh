#!/usr/bin/env bash
# Fails on any C++ file that clang-format (.clang-format) would change, and on
# any relative link or #anchor in the Markdown files that leads nowhere.
# Run 'bash scripts/check-format.sh --fix' to format them in place.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files 'src/*' 'practice/*' 'tools/*' 'bench/*' 'tests/*' | grep -E '\.(cpp|h)$')
if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
echo "== clang-format check (${#files[@]} files)"
clang-format --dry-run --Werror "${files[@]}"
echo "clang-format: every file formatted"
echo "== links in the Markdown files"
bash scripts/check-doc-links.sh
echo "links: every one leads somewhere"
