#!/usr/bin/env bash
# Builds what the main job needs and runs it (./test.sh builds and runs the tests).
set -euo pipefail
usage() {
  cat <<'TEXT'
usage: ./run.sh          measure on the simulated platform: the event table, and the trace saved
                         as build/release/acquisitions/acquisition.trc and .sor
       ./run.sh FILE     analyse a trace file and print its event table as JSON
       ./run.sh --duve [ARGUMENT...]
                         start Duve under the shell on the simulated platform (its traces in
                         build/release/duve/data); without a display it runs offscreen, presses
                         Start and saves the screen as build/release/duve/duve.png
       ./run.sh --help   this text
Missing Debian packages are installed first when run as root (details in build/packages.log).
TEXT
}
case "${1:-}" in
  -h|--help) usage; exit 0 ;;
  --duve)
    cd "$(dirname "$0")"
    bash cmake/ensure-packages.sh
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUVE_BENCHMARKS=OFF >/dev/null
    cmake --build build/release --target main-job
    exec bash cmake/main-job.sh build/release "$@" ;;
  -*) [ "$1" = "-" ] || { echo "run.sh: unknown option $1" >&2; usage >&2; exit 2; } ;;
esac
if [ $# -gt 1 ]; then
  echo "run.sh: one file at a time" >&2
  usage >&2
  exit 2
fi
# FILE is named from the caller's folder; the build runs from the project's.
file=()
if [ $# -eq 1 ]; then
  case "$1" in
    /*|-) file=("$1") ;;
    *) file=("$PWD/$1") ;;
  esac
fi
cd "$(dirname "$0")"
bash cmake/ensure-packages.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUVE_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target main-job
exec bash cmake/main-job.sh build/release "${file[@]}"
