#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# Arguments go to ctest (-R, -L, ...). DUVE_FUZZ_SECONDS sets every fuzz target's time budget.
set -euo pipefail
cd "$(dirname "$0")"
source cmake/phases.sh
phase "packages" bash cmake/ensure-packages.sh
phase "configure (sanitizers)" cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUVE_SANITIZE=ON \
    -DDUVE_FUZZ_SECONDS="${DUVE_FUZZ_SECONDS:-}" >/dev/null
phase "build (sanitizers)" cmake --build build/test
phase "tests (sanitizers)" ctest --test-dir build/test --output-on-failure -j "$duve_test_jobs" "$@"
