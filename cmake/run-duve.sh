#!/usr/bin/env bash
# Duve as the instrument starts it: under the shell program, bound to the simulated platform's
# default module, its settings and traces in BUILD_DIR/duve. Without a display (no DISPLAY) it
# runs offscreen: Start is pressed, and once the measurement has ended the screen is saved as
# BUILD_DIR/duve/duve.png and Duve closes. Further arguments go to Duve.
set -euo pipefail
build="${1:?usage: run-duve.sh BUILD_DIR [ARGUMENT...]}"
shift
export DUVE_REGISTRY_DIR="$build/registry"
home="$build/duve"
mkdir -p "$home/config" "$home/data"
"$build/bin/reg" add 'HKLM\Software\Rera\shell\1.0' /v ConfigPath /d "$home/config/" >/dev/null
"$build/bin/reg" add 'HKLM\Software\Rera\shell\1.0' /v DataPath /d "$home/data/" >/dev/null

arguments=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export QT_QPA_PLATFORM=offscreen
  [ ${#arguments[@]} -gt 0 ] || arguments=(--input "click:740,48 wait" --screenshot "$home/duve.png" --exit)
fi
echo "Duve under the shell; its settings in $home/config, its traces in $home/data" >&2
# The shell reads commands on its input until Duve ends; an input that never ends keeps it for Duve.
fifo="$(mktemp -u)"
mkfifo "$fifo"
exec 3<>"$fifo"
rm -f "$fifo"
status=0
"$build/bin/rera-shell" -- "$build/bin/Duve" SLOT:1 /DUVE:1/ /URL:0.0.0.1 /RUNAPPID:1 "${arguments[@]}" <&3 || status=$?
exec 3<&-
[ ! -f "$home/duve.png" ] || echo "Screen saved as $home/duve.png" >&2
ls "$home/data"/DUVE/*.sor 2>/dev/null | sed 's/^/Saved /' >&2 || true
exit "$status"
