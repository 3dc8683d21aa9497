#!/usr/bin/env bash
# Explores Duve with new seeds for a while, as its road tests cannot: several explorers side by
# side (each on an X display of its own), runs of five minutes each with a new seed, until the
# time is up. A run that fails is shortened to the fewest actions that still fail the same way;
# its log and its shortened actions are kept in BUILD_DIR/explore/. Run it before a change to
# Duve is called done.
#
#   tools/explore.sh [BUILD_DIR [MINUTES [JOBS]]]     defaults: build/test, 30 minutes, 2 explorers
#
# BUILD_DIR is a sanitizer build (./test.sh makes build/test). Exit status 1 when a run failed.

set -uo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/test}"
minutes="${2:-30}"
jobs="${3:-2}"
run_seconds=300
if [ ! -d "$build" ] || ! [[ "$minutes" =~ ^[0-9]+$ && "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [BUILD_DIR [MINUTES [JOBS]]]   (BUILD_DIR: a configured build, e.g. build/test)" >&2
    exit 2
fi
# Each run starts an X server of its own: without one every run would fail at once, over and over.
command -v Xvfb >/dev/null || { echo "explore: Xvfb is not installed (apt-get install xvfb)" >&2; exit 2; }
nice cmake --build "$build" --target duve-explore >/dev/null || { echo "explore: the build failed" >&2; exit 1; }
environment="$build/app/Duve/explorer/explore-environment"
while IFS= read -r variable; do
    [ -n "$variable" ] && export "${variable?}"
done <"$environment"
export DUVE_MODULEBUS_TIME_SCALE="${DUVE_MODULEBUS_TIME_SCALE:-2}"
found="$build/explore"
mkdir -p "$found"

end=$(( $(date +%s) + minutes * 60 ))
# One explorer: runs with new seeds until the time is up; prints "SEED clean|failed".
explorer() {
    while [ "$(date +%s)" -lt "$end" ]; do
        local seed=$(( (RANDOM << 30) ^ (RANDOM << 15) ^ RANDOM ))
        local left=$(( end - $(date +%s) ))
        local seconds=$(( left < run_seconds ? left : run_seconds ))
        [ "$seconds" -lt 30 ] && break
        local log="$found/seed-$seed.log"
        if "$build/bin/duve-explore" --seed "$seed" --seconds "$seconds" --shorten 20 >"$log" 2>&1; then
            echo "$seed clean"
            rm -f "$log"
        else
            echo "$seed failed: $(grep -m1 '^FAILURE' "$log")"
        fi
    done
}

results=$(mktemp)
for _ in $(seq "$jobs"); do
    explorer >>"$results" &
done
wait
runs=$(wc -l <"$results")
failures=$(grep -c failed "$results")
grep clean "$results" | sed "s|^|  seed |"
grep failed "$results" | sed "s|^\([0-9]*\) failed|  seed \1 (log and shortened actions: $found/seed-\1.log)|"
rm -f "$results"
echo "explore: $runs runs of up to $run_seconds s in $minutes minutes, $failures failed"
[ "$failures" -eq 0 ]
