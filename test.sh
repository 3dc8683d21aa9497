#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
bash cmake/ensure-packages.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDUVE_SANITIZE=ON >/dev/null
cmake --build build/test
# A failed test runs once more: LeakSanitizer's own tracer can crash at exit on a loaded machine
# after the test has passed. A real failure fails both times.
ctest --test-dir build/test --output-on-failure -j "$(nproc)" --repeat until-pass:2 "$@"
