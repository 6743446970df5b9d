#!/usr/bin/env bash
# Checks the Debian package: unpacks it into a temporary root, runs every
# installed program's --version from there (the GUI programs must answer in
# Russian with LANGUAGE=ru, which proves their catalogs are found), validates
# the desktop entries and the bridge's service units and runs lintian. Usage: check-package.sh BUILD_DIR
set -euo pipefail
build=$1
deb=$(ls -t "$build"/dral-tools_*.deb | head -1)
root=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$root" "$home"' EXIT
dpkg-deb -x "$deb" "$root"
echo "== $deb"

export HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=offscreen LANGUAGE=ru
status=0
for program in "$root"/usr/bin/*; do
    name=$(basename "$program")
    if ! out=$("$program" --version 2>&1); then
        echo "FAIL: $name --version: $out"
        status=1
        continue
    fi
    case $name in
    DRAL_Configurator | DRAL_RODUded)
        if ! grep -qP '[\x{0400}-\x{04FF}]' <<<"$out"; then
            echo "FAIL: $name --version shows no Russian text: $out"
            status=1
            continue
        fi ;;
    esac
    echo "ok: $name: $(tr '\n' ' ' <<<"$out")"
done

for entry in "$root"/usr/share/applications/*.desktop; do
    desktop-file-validate "$entry" && echo "ok: $(basename "$entry") is valid" || status=1
done
for page in dral-vcfg dral-module dral-module-sim dral-status-bridge; do
    [ -f "$root/usr/share/man/man1/$page.1.gz" ] && echo "ok: manual page $page(1)" ||
        { echo "FAIL: no manual page for $page"; status=1; }
done

# The status bridge's service units: valid, and exposed at most 2.0 as systemd rates it.
units=$root/lib/systemd/system
if [ -f "$units/dral-status-bridge.service" ]; then
    # The targets the units name, for verifying in the unpacked root.
    cp /lib/systemd/system/*.target /lib/systemd/system/*.slice "$units"/
    for unit in dral-status-bridge.service dral-status-bridge@check.service; do
        if systemd-analyze verify --man=no --root="$root" "$unit"; then
            echo "ok: $unit verified"
        else
            echo "FAIL: systemd-analyze verify $unit"
            status=1
        fi
        exposure=$(systemd-analyze security --offline=true --root="$root" "$unit" 2>&1 |
            sed -n 's/.*Overall exposure level for .*: \([0-9.]*\).*/\1/p')
        if [ -n "$exposure" ] && awk "BEGIN { exit !($exposure <= 2.0) }"; then
            echo "ok: $unit exposure $exposure"
        else
            echo "FAIL: $unit exposure '$exposure', more than 2.0"
            status=1
        fi
    done
else
    echo "FAIL: no service unit for dral-status-bridge"
    status=1
fi

lintian --fail-on error --suppress-tags-from-file /dev/null "$deb" || status=1
[ $status -eq 0 ] && echo "package check passed"
exit $status
