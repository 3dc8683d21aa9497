#!/usr/bin/env bash
# The main job: registers every component server built into BUILD_DIR/bin into the build's own
# registry folder, then lists the registered classes.
set -euo pipefail
build="$(cd "${1:?usage: main-job.sh BUILD_DIR}" && pwd)"
export DUVE_REGISTRY_DIR="$build/registry"
regsvr="$build/bin/regsvr"

servers=()
for library in "$build"/bin/*.so; do
  [ -e "$library" ] || continue
  if nm -D --defined-only "$library" 2>/dev/null | grep -q ' DllRegisterServer$'; then
    servers+=("$library")
  fi
done

if [ ${#servers[@]} -eq 0 ]; then
  echo "No component servers in $build/bin yet."
else
  "$regsvr" "${servers[@]}"
fi
"$regsvr" --list
