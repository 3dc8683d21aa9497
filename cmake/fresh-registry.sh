#!/bin/sh
# Runs a test program with a registry made fresh for this run: a new folder inside the one
# DUVE_REGISTRY_DIR names, which the program (linking platform_fresh_registry) and the programs it
# starts share, so that a run reads neither what an earlier run left nor what a process beside it
# writes (the cases of an isolated suite run side by side, and two CTest runs of one build may
# overlap). It is made here, before the program starts, since the libraries read the registry as
# they load. The program removes the folder when it ends; one that a killed run left goes at the
# start of a later run, once nothing holds its lock (the run's processes inherit it).
#
#   cmake/fresh-registry.sh PROGRAM [ARGUMENT...]
set -eu
base=${DUVE_REGISTRY_DIR:?DUVE_REGISTRY_DIR names the folder of the runs registries}
mkdir -p "$base"
for run in "$base"/run-*; do
    # A folder still without its lock is being made.
    [ -f "$run/run.lock" ] || continue
    flock -n "$run/run.lock" rm -rf "$run" || true
done
folder=$(mktemp -d "$base/run-XXXXXX")
# Taken before it is put in place, so that no other run finds it free meanwhile.
exec 9>"$folder/run.lock.new"
flock 9
mv "$folder/run.lock.new" "$folder/run.lock"
# The windows of the program's processes still meet as before, not in a session of each run.
export DUVE_WINDOW_SESSION="${DUVE_WINDOW_SESSION:-$base}" DUVE_REGISTRY_DIR="$folder" DUVE_FRESH_REGISTRY_RUN=$$
exec "$@"
