#!/usr/bin/env bash
# The main job: registers every component server built into BUILD_DIR/bin into the build's own
# registry folder, then analyses a trace file and prints its event table as JSON. Without a file
# it analyses the shipped simulated 25 km link.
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

trace="${1:-$source_dir/files/TraceTranscoder/demo/span-25km.sor}"
exec "$build/bin/trace-analyse" "$trace"
