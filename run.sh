#!/usr/bin/env bash
# Builds what the main job needs and runs it (./test.sh builds and runs the tests).
set -euo pipefail
usage() {
  cat <<'TEXT'
usage: ./run.sh          start Duve under the shell on the simulated platform's default module and
                         measure: Start is pressed, the fibre is measured at each wavelength and
                         saved in build/release/duve/data/DUVE, and the event tables are printed
                         once Duve has closed; without a display Duve runs offscreen and saves
                         its screen as build/release/duve/duve.png
       ./run.sh FILE     open a trace file in Duve (offscreen without a display, as above) and
                         print its event table
       ./run.sh --duve [ARGUMENT...]
                         start Duve under the shell on the default module with these arguments
       ./run.sh --acquire
                         measure headless with the instrument alone: the event table, and the
                         trace saved as build/release/acquisitions/acquisition.trc and .sor
       ./run.sh --analyse FILE
                         analyse a trace file and print its event table as JSON
       ./run.sh --help   this text
Missing Debian packages are installed first when run as root (details in build/packages.log).
TEXT
}
# A file is named from the caller's folder; the build runs from the project's.
absolute() {
  case "$1" in
    /*|-) printf '%s' "$1" ;;
    *) printf '%s/%s' "$PWD" "$1" ;;
  esac
}
job=()
case "${1:-}" in
  -h|--help) usage; exit 0 ;;
  --duve) job=("$@") ;;
  --acquire)
    [ $# -eq 1 ] || { echo "run.sh: --acquire takes no argument (given: ${*:2})" >&2; usage >&2; exit 2; }
    job=(--acquire) ;;
  --analyse)
    [ $# -eq 2 ] || { echo "run.sh: --analyse takes one file" >&2; usage >&2; exit 2; }
    job=(--analyse "$(absolute "$2")") ;;
  -*) echo "run.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
  "") ;;
  *)
    [ $# -eq 1 ] || { echo "run.sh: one file at a time" >&2; usage >&2; exit 2; }
    [ -f "$1" ] || { echo "run.sh: no file $1" >&2; exit 2; }
    job=("$(absolute "$1")") ;;
esac
cd "$(dirname "$0")"
bash cmake/ensure-packages.sh
# Configured once: the build itself runs cmake again when a CMakeLists.txt changed.
[ -f build/release/build.ninja ] \
  || cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUVE_BENCHMARKS=OFF >/dev/null
cmake --build build/release --target main-job
exec bash cmake/main-job.sh build/release "${job[@]}"
