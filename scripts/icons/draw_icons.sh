#!/usr/bin/env bash
# Redraws the committed icon PNGs from draw_icons.cpp.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
g++ -std=c++17 -fPIC "$here/draw_icons.cpp" -o "$tmp/draw_icons" $(pkg-config --cflags --libs Qt5Gui)
QT_QPA_PLATFORM=offscreen "$tmp/draw_icons" "$root/resources"
