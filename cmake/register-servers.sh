#!/usr/bin/env bash
# Registers every component server the build lists (cmake/Duve.cmake, duve_record_component_servers)
# into the registry folder DUVE_REGISTRY_DIR names (BUILD_DIR/registry when unset), as an
# installation holds them: the main job's registry, and the benchmarks' and tools' that measure
# what a user runs.
#   cmake/register-servers.sh BUILD_DIR
set -euo pipefail
build="$(cd "${1:?usage: register-servers.sh BUILD_DIR}" && pwd)"
export DUVE_REGISTRY_DIR="${DUVE_REGISTRY_DIR:-$build/registry}"
regsvr="$build/bin/regsvr"

servers=()
if [ -f "$build/component-servers.txt" ]; then
  while IFS= read -r library; do
    [ -e "$library" ] && servers+=("$library")
  done < "$build/component-servers.txt"
fi
if [ ${#servers[@]} -eq 0 ]; then
  echo "No component servers built in $build yet (cmake --build $build --target component-servers)." >&2
  exit 1
fi
# Registering rewrites the registry once per server, seconds for them all: it is done again only
# when the servers (or regsvr) differ from those last registered here, by path, size and time of
# change, or when the registry lacks a class they registered then (a damaged hive, a class taken
# away by hand), which servers.classes lists.
mkdir -p "$DUVE_REGISTRY_DIR"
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
