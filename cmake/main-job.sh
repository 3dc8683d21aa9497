#!/usr/bin/env bash
# The main job: registers every component server built into BUILD_DIR/bin into the build's own
# registry folder. Without a file it measures: the instrument acquires on the default simulated
# module and link, analyses the trace, prints its event table and saves it as .trc and .sor in
# BUILD_DIR/acquisitions. With a file it analyses that file and prints its event table as JSON.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:?usage: main-job.sh BUILD_DIR [FILE]}" && pwd)"
shift
export DUVE_REGISTRY_DIR="$build/registry"
regsvr="$build/bin/regsvr"

servers=()
for library in "$build"/bin/*.so; do
  [ -e "$library" ] || continue
  # grep reads all of nm's output: with pipefail, an early exit (-q) would fail nm with SIGPIPE.
  if nm -D --defined-only "$library" 2>/dev/null | grep ' DllRegisterServer$' >/dev/null; then
    servers+=("$library")
  fi
done

if [ ${#servers[@]} -eq 0 ]; then
  echo "No component servers in $build/bin yet." >&2
  exit 1
fi
"$regsvr" "${servers[@]}" >/dev/null

if [ $# -ge 1 ]; then
  exec "$build/bin/trace-analyse" "$1"
fi
output="$build/acquisitions"
mkdir -p "$output"
echo "Acquiring on the simulated platform; the traces go to $output"
exec "$build/bin/trace-acquire" --range 40000 --pulse 1000 --time 10 \
  --out "$output/acquisition.trc" --out "$output/acquisition.sor"
