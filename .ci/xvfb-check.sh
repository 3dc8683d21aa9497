#!/usr/bin/env bash
# Runs the display's test programs (ctest -C xvfb -L xvfb) with a real X display (Xvfb) in
# DISPLAY: the demos and galleries against their offscreen runs for the same input, the controls
# gallery and the open dialogs given taps, and Duve's road tests again on the display, among them
# Duve under the shell program tapped with xdotool: measured, stopped and closed. Each program
# finds its windows by what they are and waits for the events it needs.
#
#   .ci/xvfb-check.sh BUILD_DIR        e.g. .ci/xvfb-check.sh build/test
#
# Installs xvfb and xdotool with apt-get when run as root and they are missing. Fails, saying that
# the display was not checked, when Xvfb is missing or cannot start, as on any other failure or
# when no display test ran: a check that did not run is not a pass.

set -uo pipefail

started=$(date +%s)
report_time() { echo "xvfb-check: $(( $(date +%s) - started )) s"; }

if [ $# -ne 1 ] || [ ! -f "$1/CTestTestfile.cmake" ]; then
    echo "usage: $0 BUILD_DIR (a configured and built build folder)" >&2
    exit 2
fi
build=$(cd "$1" && pwd)

missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xdotool >/dev/null || missing+=(xdotool)
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ] && command -v apt-get >/dev/null; then
        echo "xvfb-check: installing ${missing[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null 2>&1 ||
            { apt-get update -q >/dev/null 2>&1 &&
              apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null 2>&1; } ||
            echo "xvfb-check: could not install ${missing[*]}"
    else
        echo "xvfb-check: missing ${missing[*]} (install them, or run as root to have them installed)"
    fi
fi
for tool in Xvfb xdotool; do
    if ! command -v "$tool" >/dev/null; then
        echo "xvfb-check: FAILED: $tool is not installed; the display was not checked" >&2
        report_time
        exit 1
    fi
done

# A display of our own (cmake/own-display.sh starts Xvfb on a free number and ends it after):
# checked to answer before the tests, so that a server that cannot start here is said to be that.
# Every program side by side: those that drive their display from outside (xdotool, the screen's
# pixels) each on a display of its own (the same script), the others on this one.
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/cmake/own-display.sh" bash -c '
    if ! xdotool getdisplaygeometry >/dev/null 2>&1; then
        echo "xvfb-check: FAILED: the X display does not answer; the display was not checked" >&2
        exit 1
    fi
    echo "xvfb-check: Xvfb on display $DISPLAY"
    exec ctest --test-dir "$1" -C xvfb -L xvfb --no-tests=error -j "$(( $(nproc) + 2 ))" --output-on-failure
' xvfb-check "$build"
status=$?
report_time
exit "$status"
