#!/usr/bin/env bash
# Builds every benchmark program under bench/ in a Release build of its own and runs them in turn.
# Arguments go to each program (--benchmark_filter=..., --benchmark_repetitions=..., ...).
# `./bench.sh --truth-rates [ARGUMENTS]` measures instead the analysis's rates over random links of
# the shared truth folder (bench/analysis/truth-rates.py, its arguments after).
set -euo pipefail
cd "$(dirname "$0")"
bash cmake/ensure-packages.sh
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDUVE_BENCHMARKS=ON >/dev/null

if [ "${1:-}" = --truth-rates ]; then
  shift
  cmake --build "$build" --target truth-rates
  exec python3 bench/analysis/truth-rates.py --build "$build" "$@"
fi

# The programs are whatever bench/'s folders declare, so a new one is built and run without
# touching this script.
mapfile -t programs < <(find bench -name CMakeLists.txt -exec sed -n 's/^[[:space:]]*add_executable([[:space:]]*\([A-Za-z0-9_.+-]*\).*/\1/p' {} + | sort -u)
if [ ${#programs[@]} -eq 0 ]; then
  echo "No benchmark program under bench/" >&2
  exit 1
fi
cmake --build "$build" --target "${programs[@]}"

# The programs find the source tree, the other makers' files and the independent writer as the
# tests do (CTest names the source tree; the shared folder lies beside it unless named).
export DUVE_SOURCE_DIR="$PWD"
export DUVE_SHARED_SAMPLES="${DUVE_SHARED_SAMPLES:-$(dirname "$PWD")/shared/samples}"
export DUVE_SHARED_TRUTH="${DUVE_SHARED_TRUTH:-$(dirname "$PWD")/shared/truth}"
[ -d "$DUVE_SHARED_SAMPLES" ] ||
  echo "No shared samples in $DUVE_SHARED_SAMPLES (DUVE_SHARED_SAMPLES): the other makers' cases skip" >&2

status=0
for program in "${programs[@]}"; do
  echo "== $program"
  "$build/bin/$program" "$@" || status=$?
done
exit "$status"
