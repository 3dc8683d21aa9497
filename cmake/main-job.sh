#!/usr/bin/env bash
# The main job: registers every component server the build lists into the build's own registry
# folder. Without a file it measures: the instrument acquires on the default simulated
# module and link, analyses the trace, prints its event table and saves it as .trc and .sor in
# BUILD_DIR/acquisitions. With a file it analyses that file and prints its event table as JSON.
# With --duve it starts the program Duve under the shell program on the simulated platform.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: main-job.sh BUILD_DIR [FILE]}" && pwd)"
shift
export DUVE_REGISTRY_DIR="$build/registry"
regsvr="$build/bin/regsvr"

# The build lists its component servers (cmake/Duve.cmake, duve_record_component_servers).
servers=()
if [ -f "$build/component-servers.txt" ]; then
  while IFS= read -r library; do
    [ -e "$library" ] && servers+=("$library")
  done < "$build/component-servers.txt"
fi
if [ ${#servers[@]} -eq 0 ]; then
  echo "No component servers built in $build yet (cmake --build $build --target main-job)." >&2
  exit 1
fi
"$regsvr" "${servers[@]}" >/dev/null

if [ "${1:-}" = "--duve" ]; then
  shift
  exec bash "$source_dir/cmake/run-duve.sh" "$build" "$@"
fi
if [ $# -ge 1 ]; then
  exec "$build/bin/trace-analyse" "$1"
fi
output="$build/acquisitions"
mkdir -p "$output"
echo "Acquiring on the simulated platform; the traces go to $output"
exec "$build/bin/trace-acquire" --range 40000 --pulse 1000 --time 10 \
  --out "$output/acquisition.trc" --out "$output/acquisition.sor"
