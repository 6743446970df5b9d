#!/usr/bin/env bash
# Usage: check_terms.sh TS_DIR TERM...
# Each alarm condition has one word per language: every translation of a term
# in every catalog is that word, or its abbreviation ending in a dot where a
# tile has no room for the whole word.
set -u
ts_dir=$1
shift
status=0
for term in "$@"; do
    mapfile -t words < <(grep -h -A1 "<source>$term</source>" "$ts_dir"/*.ts |
        sed -n 's/.*<translation>\(.*\)<\/translation>.*/\1/p' | sort -u)
    full=""
    for w in "${words[@]}"; do
        [[ $w == *. ]] || { [ -z "$full" ] && full=$w || [ "$full" == "$w" ] || {
            echo "\"$term\" has two words: \"$full\" and \"$w\""
            status=1
        }; }
    done
    for w in "${words[@]}"; do
        if [[ $w == *. && $full != "${w%.}"* ]]; then
            echo "\"$term\" abbreviated as \"$w\", which does not start \"$full\""
            status=1
        fi
    done
done
exit $status
