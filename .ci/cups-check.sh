#!/usr/bin/env bash
# Printing through a real CUPS queue: installs CUPS and the cups-pdf printer driver when missing
# (as root), starts the scheduler, makes a PDF queue and runs the printing test that needs it on
# the build folder given. The test skips, saying why, where the scheduler cannot start.
#
#   .ci/cups-check.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
build="${1:?usage: .ci/cups-check.sh BUILD_DIR}"
queue="DUVE-PDF"
output="/var/spool/cups-pdf-duve"
cupsd_pid=""

finish() {
  local status=$?
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  echo "cups-check: $(( $(date +%s) - started )) s"
  exit "$status"
}
trap finish EXIT

packages=(cups cups-client printer-driver-cups-pdf poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "cups-check: missing ${missing[*]} and not root to install them" >&2
  fi
fi

server_up() { lpstat -r 2>/dev/null | grep -q "is running"; }

# cups-pdf reads its settings at every job: its files go to one folder whoever prints.
if [ -w /etc/cups/cups-pdf.conf ]; then
  mkdir -p "$output"
  chmod 1777 "$output"
  sed -i -e '/^Out /d' -e '/^AnonDirName /d' /etc/cups/cups-pdf.conf
  printf 'Out %s\nAnonDirName %s\n' "$output" "$output" >> /etc/cups/cups-pdf.conf
fi

if command -v cupsd >/dev/null && ! server_up; then
  mkdir -p /run/cups
  cupsd -f &
  cupsd_pid=$!
  for _ in $(seq 1 50); do
    server_up && break
    sleep 0.2
  done
fi

if server_up; then
  ppd=$(find /usr/share/ppd -name 'CUPS-PDF_opt.ppd' 2>/dev/null | head -n 1)
  if [ -n "$ppd" ] && ! lpstat -p "$queue" >/dev/null 2>&1; then
    lpadmin -p "$queue" -E -v cups-pdf:/ -P "$ppd"
  fi
  cupsenable "$queue" 2>/dev/null || true
  cupsaccept "$queue" 2>/dev/null || true
  echo "cups-check: scheduler running, queue $queue writes into $output"
else
  echo "cups-check: the CUPS scheduler could not start; the test will say so and skip"
fi

cmake --build "$build" --target platform_gdi_tests
# The printing cases only: the program runs as one test, and GoogleTest takes its filter from the
# environment.
DUVE_CUPS_QUEUE="$queue" DUVE_CUPS_PDF_DIR="$output" GTEST_FILTER='CupsPrinting.*' \
  ctest --test-dir "$build" -R '^platform_gdi_tests$' --output-on-failure --no-tests=error -V
