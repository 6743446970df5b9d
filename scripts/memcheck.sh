#!/bin/sh
# Runs the viewer's and the configurator's window tests under valgrind's
# memcheck, in a plain Debug build of their own: the sanitizers do not see
# memory that the project's code frees and Qt's uninstrumented code then writes.
# Usage: scripts/memcheck.sh [BUILD_DIR] [JOBS]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-memcheck}
jobs=${2:-$(nproc)}
tests="tst_viewermainwindow tst_mainwindow"

launcher=""
if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
# shellcheck disable=SC2086
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DDRAL_SANITIZE=OFF $launcher >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" -j "$jobs" --target dral_translations $tests

bin=$(cd "$build" && pwd)
failed=""
for t in $tests; do
    started=$(date +%s)
    log="$bin/memcheck-$t.log"
    # Under memcheck a test function runs some twenty times slower than usual.
    if QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$bin/memcheck-config/$t" \
        DRAL_TRANSLATIONS_DIR="$bin/bin/translations" QTEST_FUNCTION_TIMEOUT=3600000 \
        valgrind --tool=memcheck --error-exitcode=99 --track-origins=yes \
            --leak-check=full --errors-for-leak-kinds=definite --show-leak-kinds=definite \
            --suppressions=scripts/memcheck.supp --log-file="$log" \
            "$bin/tests/$t" >"$bin/memcheck-$t.out" 2>&1; then
        echo "memcheck $t: clean ($(($(date +%s) - started)) s)"
    else
        echo "memcheck $t: FAILED ($(($(date +%s) - started)) s), see $log and $bin/memcheck-$t.out"
        failed="$failed $t"
    fi
done
[ -z "$failed" ]
