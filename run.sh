#!/usr/bin/env bash
# Builds the project and runs its main job.
set -euo pipefail
cd "$(dirname "$0")"
bash cmake/ensure-packages.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUVE_BENCHMARKS=OFF >/dev/null
cmake --build build/release
exec bash cmake/main-job.sh build/release "$@"
