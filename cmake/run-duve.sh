#!/usr/bin/env bash
# Duve as the instrument starts it: under the shell program, its settings and traces in
# BUILD_DIR/duve.
#   --measure      bound to the simulated platform's default module ("/URL:"), Start is pressed;
#                  the event tables of the traces it saved are printed once Duve has closed, and
#                  a run that saved none fails
#   --open FILE    FILE opened at start, no module bound; its event table is printed afterwards
#   ARGUMENT...    bound to the default module, the arguments handed to Duve
# Without a display (no DISPLAY) Duve runs offscreen: once the measurement has ended, or the file
# is shown, the screen is saved as BUILD_DIR/duve/duve.png and Duve closes.
set -euo pipefail
build="${1:?usage: run-duve.sh BUILD_DIR [--measure | --open FILE | ARGUMENT...]}"
shift
export DUVE_REGISTRY_DIR="$build/registry"
home="$build/duve"
mkdir -p "$home/config" "$home/data"
"$build/bin/reg" add 'HKLM\Software\Rera\shell\1.0' /v ConfigPath /d "$home/config/" >/dev/null
"$build/bin/reg" add 'HKLM\Software\Rera\shell\1.0' /v DataPath /d "$home/data/" >/dev/null

headless=0
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  headless=1
  export QT_QPA_PLATFORM=offscreen
fi
shown=()
[ $headless -eq 0 ] || shown=(--screenshot "$home/duve.png" --exit)
rm -f "$home/duve.png"
opened=""
measuring=0
case "${1:-}" in
  --measure)
    measuring=1
    command=(SLOT:1 /DUVE:1/ /URL:0.0.0.1 /RUNAPPID:1 --input "click:740,48 wait" "${shown[@]}") ;;
  --open)
    opened="${2:?run-duve.sh: --open needs a file}"
    [ -f "$opened" ] || { echo "run-duve.sh: no file $opened" >&2; exit 2; }
    command=("$opened" SLOT:1 /DUVE:1/ /RUNAPPID:1 "${shown[@]}") ;;
  *)
    command=(SLOT:1 /DUVE:1/ /URL:0.0.0.1 /RUNAPPID:1 "$@")
    [ $# -gt 0 ] || command+=(--input "click:740,48 wait" "${shown[@]}") ;;
esac

echo "Duve under the shell; its settings in $home/config, its traces in $home/data" >&2
started="$(mktemp)"
trap 'rm -f "$started"' EXIT
# The shell reads commands on its input until Duve ends; an input that never ends keeps it for Duve.
fifo="$(mktemp -u)"
mkfifo "$fifo"
exec 3<>"$fifo"
rm -f "$fifo"
status=0
"$build/bin/rera-shell" -- "$build/bin/Duve" "${command[@]}" <&3 >&2 || status=$?
exec 3<&-
[ ! -f "$home/duve.png" ] || echo "Screen saved as $home/duve.png" >&2

# The event tables: of the file opened, else of every trace this run saved.
tables=()
if [ -n "$opened" ]; then
  tables=("$opened")
elif [ -d "$home/data/DUVE" ]; then
  while IFS= read -r -d '' saved; do
    tables+=("$saved")
  done < <(find "$home/data/DUVE" -maxdepth 1 -type f -newer "$started" \( -name '*.trc' -o -name '*.sor' \) -print0 | sort -z)
fi
# A measurement that saved nothing is no success, whatever ended Duve.
if [ $measuring -eq 1 ] && [ ${#tables[@]} -eq 0 ]; then
  echo "run-duve.sh: Duve saved no trace (exit status $status)" >&2
  [ "$status" -ne 0 ] || status=1
fi
for file in "${tables[@]}"; do
  echo "Event table of $file" >&2
  "$build/bin/trace-analyse" "$file" || status=$?
done
exit "$status"
