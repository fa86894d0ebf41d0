#!/usr/bin/env bash
# Checks that every relative link in the repository's Markdown files leads
# somewhere: the file (or folder) exists, and a #anchor names a heading of
# the file it points into. Links to the web (http:, https:, mailto:) are left
# alone. Anchors are made as GitHub makes them: the heading in lower case,
# its punctuation dropped (ASCII and the common full-width and typographic
# signs; letters, digits, other scripts, spaces, - and _ kept), each space a
# hyphen; a repeated heading gets -1, -2, ...
#   scripts/check-doc-links.sh      exit 1 and one line per broken link
set -euo pipefail
cd "$(dirname "$0")/.."

# The anchors of a Markdown file, one a line (fenced code blocks skipped).
anchors() {
    awk '
        /^```/ { fenced = !fenced; next }
        fenced { next }
        /^#+ / {
            h = $0
            sub(/^#+ +/, "", h); sub(/ +#* *$/, "", h)
            h = tolower(h)
            gsub(/[][!"#$%&'\''()*+,.\/:;<=>?@\\^`{|}~]/, "", h)
            gsub(/—|–|“|”|‘|’|…|（|）|，|。|：|；|、|！|？|《|》|「|」|【|】/, "", h)
            gsub(/ /, "-", h)
            if (h in seen) { n = seen[h]++; print h "-" n } else { seen[h] = 1; print h }
        }
    ' "$1"
}

status=0
while IFS= read -r -d '' file; do
    dir=$(dirname "$file")
    # Inline links and images, outside code spans and fenced blocks: ](target)
    targets=$(awk '
        /^```/ { fenced = !fenced; next }
        fenced { next }
        {
            line = $0
            gsub(/`[^`]*`/, "", line)
            while (match(line, /\]\([^) ]+\)/)) {
                print substr(line, RSTART + 2, RLENGTH - 3)
                line = substr(line, RSTART + RLENGTH)
            }
        }
    ' "$file")
    [ -n "$targets" ] || continue
    while IFS= read -r target; do
        case "$target" in http:* | https:* | mailto:*) continue ;; esac
        path=${target%%#*}
        anchor=
        [ "$path" != "$target" ] && anchor=${target#*#}
        if [ -z "$path" ]; then
            into=$file
        else
            into=$dir/$path
        fi
        if [ ! -e "$into" ]; then
            echo "$file: no such file: $target"
            status=1
            continue
        fi
        if [ -n "$anchor" ]; then
            if [ -d "$into" ] || ! anchors "$into" | grep -qxF -- "$anchor"; then
                echo "$file: no such heading: $target"
                status=1
            fi
        fi
    done <<<"$targets"
done < <(git ls-files -z '*.md')
exit "$status"
