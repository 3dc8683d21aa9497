#!/usr/bin/env bash
# The main job: registers every component server the build lists into the build's own registry
# folder (when they changed since the last run, or the registry lacks their classes), then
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
# Registering rewrites the registry once per server, seconds for them all: it is done again only
# when the servers (or regsvr) differ from those last registered here, by path, size and time of
# change, or when the registry lacks a class they registered then (a damaged hive, a class taken
# away by hand), which servers.classes lists.
stamp="$DUVE_REGISTRY_DIR/servers.stamp"
classes="$DUVE_REGISTRY_DIR/servers.classes"
state="$(stat -L -c '%n %s %.9Y' "$regsvr" "${servers[@]}")"
servers_classes() { "$regsvr" --list | grep -F -f <(printf '  %s\n' "${servers[@]}") || true; }
lacks_classes() { [ ! -f "$classes" ] || [ -n "$(grep -Fxv -f <(servers_classes) "$classes")" ]; }
if [ ! -f "$DUVE_REGISTRY_DIR/HKLM.reg" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$state" ] || lacks_classes; then
  rm -f "$stamp"
  "$regsvr" "${servers[@]}" >/dev/null
  servers_classes >"$classes.new"
  mv "$classes.new" "$classes"
  printf '%s\n' "$state" >"$stamp.new"
  mv "$stamp.new" "$stamp"
fi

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
