#!/usr/bin/env bash
# Usage: check_translations.sh LUPDATE TS_DIR ts=dir1|dir2 ...
# Refreshes a copy of each .ts file from its sources and fails when any text
# has no finished translation.
set -u
lupdate=$1 ts_dir=$2
shift 2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for spec in "$@"; do
    ts=${spec%%=*}
    dirs=${spec#*=}
    IFS='|' read -r -a dir_list <<<"$dirs"
    if [ ! -f "$ts_dir/$ts" ]; then
        echo "missing catalog source $ts"
        status=1
        continue
    fi
    cp "$ts_dir/$ts" "$tmp/$ts"
    "$lupdate" -silent -no-obsolete -locations none "${dir_list[@]}" -ts "$tmp/$ts" >/dev/null 2>&1
    open=$(grep -c 'type="unfinished"' "$tmp/$ts")
    if [ "$open" -ne 0 ]; then
        echo "$ts: $open texts without a finished translation:"
        grep -B3 'type="unfinished"' "$tmp/$ts" | grep '<source>' | sed 's/^ */    /'
        status=1
    fi
done
exit $status
