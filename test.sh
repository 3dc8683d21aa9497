#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# Arguments go to ctest (-R, -L, ...). DUVE_FUZZ_SECONDS sets every fuzz target's time budget.
# Ends by naming every test case that skipped, and why: CTest counts their programs as passed.
set -euo pipefail
cd "$(dirname "$0")"
source cmake/phases.sh
results="$PWD/build/test/test-results.xml"
rm -f "$results"
trap 'duve_print_phases; [ ! -f "$results" ] || python3 cmake/skipped-tests.py "$results" >&2' EXIT
phase "packages" bash cmake/ensure-packages.sh
phase "configure (sanitizers)" cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUVE_SANITIZE=ON \
    -DDUVE_FUZZ_SECONDS="${DUVE_FUZZ_SECONDS:-}" >/dev/null
phase "build (sanitizers)" cmake --build build/test
# Each passed program's whole output, where its skipped cases say why they skipped.
phase "tests (sanitizers)" ctest --test-dir build/test --output-on-failure -j "$duve_test_jobs" \
    --output-junit "$results" --test-output-size-passed 100000000 "$@"
