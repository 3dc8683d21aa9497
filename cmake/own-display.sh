#!/usr/bin/env bash
# Runs a program on an X display of its own (Xvfb on a free number, the size of the display
# check's): a program that drives its display from outside (xdotool, the screen's pixels) needs its
# windows on top, and with a display each such programs run side by side instead of one at a time.
#
#   cmake/own-display.sh PROGRAM [ARGUMENT...]
set -u
work=$(mktemp -d "${TMPDIR:-/tmp}/own-display.XXXXXX")
server=""
cleanup() {
    [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
# Xvfb writes the number it took once it listens, or ends, which closes the pipe. -noreset: no
# reset whenever the last client leaves, during which a client connecting stalls.
mkfifo "$work/number"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$work/number" >"$work/xvfb.log" 2>&1 &
server=$!
if ! read -r -t 60 number <"$work/number" || [ -z "$number" ]; then
    echo "own-display: Xvfb cannot start here; nothing ran on a display:" >&2
    tail -n 5 "$work/xvfb.log" >&2
    exit 1
fi
DISPLAY=":$number" "$@"
status=$?
exit "$status"
