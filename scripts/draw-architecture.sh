#!/usr/bin/env bash
# Redraws docs/targets.svg, the graph of the project's libraries and programs,
# from the build's own target links (CMake's graphviz output, drawn by dot).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/CMakeGraphVizOptions.cmake" <<'OPTIONS'
set(GRAPHVIZ_GRAPH_NAME "dral_tools")
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "_bench$;^startup_bare$;screenshots$;^fuzz_;_autogen")
OPTIONS
cmake -S "$root" -B "$work" -DDRAL_BUILD_TESTS=OFF --graphviz="$work/targets.dot" >/dev/null
# Libraries as boxes, programs as ellipses; arrows point from user to used.
dot -Grankdir=TB -Nfontname=Helvetica -Nfontsize=11 -Tsvg "$work/targets.dot" -o "$root/docs/targets.svg"
[ -z "${PREVIEW_PNG:-}" ] || dot -Grankdir=TB -Tpng "$work/targets.dot" -o "$PREVIEW_PNG"
echo "wrote docs/targets.svg"
