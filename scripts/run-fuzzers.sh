#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each over its checked-in
# corpus for a bounded time. Usage: run-fuzzers.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1 seconds=$2
root=$(cd "$(dirname "$0")/.." && pwd)
[ -f "$root/fuzz/CMakeLists.txt" ] || { echo "no fuzz targets"; exit 0; }
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DDRAL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="$root/fuzz/corpus/${name#fuzz_}"
    work=$(mktemp -d)
    echo "== $name for ${seconds}s"
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$root/scripts/lsan.supp \
        "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -artifact_prefix="$work/" "$work" "$corpus"
    rm -rf "$work"
done
