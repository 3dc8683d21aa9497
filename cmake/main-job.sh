#!/usr/bin/env bash
# The main job: registers every component server the build lists into the build's own registry
# folder (cmake/register-servers.sh: when they changed since the last run, or the registry lacks
# their classes), then
#   (nothing)          Duve under the shell program measures on the default simulated module
#   FILE               Duve opens FILE
#   --duve [ARG...]    Duve under the shell program with these arguments
#   --acquire          the headless instrument acquires on the default module and link, prints
#                      the event table and saves the trace as .trc and .sor in BUILD_DIR/acquisitions
#   --analyse FILE     analyses FILE and prints its event table as JSON
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: main-job.sh BUILD_DIR [FILE | --duve ... | --acquire | --analyse FILE]}" && pwd)"
shift
export DUVE_REGISTRY_DIR="$build/registry"
bash "$source_dir/cmake/register-servers.sh" "$build"

case "${1:-}" in
  "") exec bash "$source_dir/cmake/run-duve.sh" "$build" --measure ;;
  --duve) shift; exec bash "$source_dir/cmake/run-duve.sh" "$build" "$@" ;;
  --analyse) exec "$build/bin/trace-analyse" "${2:?main-job.sh: --analyse needs a file}" ;;
  --acquire)
    output="$build/acquisitions"
    mkdir -p "$output"
    echo "Acquiring on the simulated platform; the traces go to $output"
    exec "$build/bin/trace-acquire" --range 40000 --pulse 1000 --time 10 \
      --out "$output/acquisition.trc" --out "$output/acquisition.sor" ;;
  *) exec bash "$source_dir/cmake/run-duve.sh" "$build" --open "$1" ;;
esac
