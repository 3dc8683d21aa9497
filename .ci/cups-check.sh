#!/usr/bin/env bash
# Printing through a real CUPS queue: installs CUPS and the cups-pdf printer driver when missing
# (as root), starts a scheduler of its own (its own configuration, spool and socket in a scratch
# folder, so that the machine's scheduler, queues and settings stay as they were), makes a PDF
# queue there and runs the printing test that needs it on the build folder given. It fails, saying
# so, when the scheduler cannot start or the test skips: a check that did not run is not a pass.
#
#   .ci/cups-check.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
started=$(date +%s)
build="${1:?usage: .ci/cups-check.sh BUILD_DIR}"
queue="DUVE-PDF"
# cups-pdf reads the settings of the instance a queue names ("cups-pdf:/NAME") from
# /etc/cups/cups-pdf-NAME.conf; that file is ours while the check runs, named after this run so
# that two checks at once (two clones on one machine) do not take each other's.
instance="duve-check-$$"
instance_conf="/etc/cups/cups-pdf-$instance.conf"
work=""
cupsd_pid=""
made_instance_conf=""

finish() {
  local status=$?
  if [ -n "$cupsd_pid" ]; then
    kill "$cupsd_pid" 2>/dev/null || true
    wait "$cupsd_pid" 2>/dev/null || true
  fi
  [ -z "$made_instance_conf" ] || rm -f "$instance_conf"
  [ -z "$work" ] || rm -rf "$work"
  echo "cups-check: $(( $(date +%s) - started )) s"
  exit "$status"
}
trap finish EXIT

fail() {
  echo "cups-check: FAILED: $*; printing was not checked" >&2
  exit 1
}

packages=(cups cups-client printer-driver-cups-pdf poppler-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  [ "$(id -u)" -eq 0 ] || fail "missing ${missing[*]} and not root to install them"
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# The scheduler runs its backends as root only for a root scheduler, and cups-pdf needs root.
[ "$(id -u)" -eq 0 ] || fail "the scheduler of the check runs as root"
command -v cupsd >/dev/null || fail "cupsd is not installed"
ppd=$(find /usr/share/ppd -name 'CUPS-PDF_opt.ppd' 2>/dev/null | head -n 1)
[ -n "$ppd" ] || fail "the cups-pdf printer description is not installed"
if [ -e "$instance_conf" ]; then
  fail "$instance_conf exists already; another check may be running"
fi

# The scheduler's filters run as the lp user: the scratch folder is readable by its group.
work=$(mktemp -d "${TMPDIR:-/tmp}/cups-check.XXXXXX")
chmod 0755 "$work"
mkdir -p "$work"/{etc/ppd,spool/tmp,cache,state,log,pdf}
chgrp lp "$work/spool" "$work/spool/tmp" "$work/cache" "$work/state"
chmod 0710 "$work/spool"
chmod 1770 "$work/spool/tmp"
chmod 0770 "$work/cache" "$work/state"
chmod 1777 "$work/pdf"
socket="$work/cups.sock"
cat >"$work/etc/cupsd.conf" <<EOF
Listen $socket
LogLevel warn
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$work/etc/cups-files.conf" <<EOF
ServerRoot $work/etc
RequestRoot $work/spool
TempDir $work/spool/tmp
CacheDir $work/cache
StateDir $work/state
AccessLog $work/log/access_log
ErrorLog $work/log/error_log
PageLog $work/log/page_log
ServerBin /usr/lib/cups
DataDir /usr/share/cups
User lp
Group lp
SystemGroup root
EOF
printf 'Out %s\nAnonDirName %s\n' "$work/pdf" "$work/pdf" >"$instance_conf"
made_instance_conf=yes

export CUPS_SERVER="$socket"
server_up() { lpstat -r 2>/dev/null | grep -q "is running"; }
cupsd -f -c "$work/etc/cupsd.conf" -s "$work/etc/cups-files.conf" &
cupsd_pid=$!
for _ in $(seq 1 50); do
  server_up && break
  kill -0 "$cupsd_pid" 2>/dev/null || break
  sleep 0.2
done
if ! server_up; then
  tail -n 5 "$work/log/error_log" 2>/dev/null | sed 's/^/    /' >&2 || true
  fail "the CUPS scheduler could not start"
fi
lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd" || fail "the queue $queue could not be made"
cupsenable "$queue"
cupsaccept "$queue"
echo "cups-check: scheduler on $socket, queue $queue writes into $work/pdf"

cmake --build "$build" --target platform_gdi_tests
# The printing cases only: the program runs as one test, and GoogleTest takes its filter from the
# environment.
log="$work/test.log"
status=0
DUVE_CUPS_QUEUE="$queue" DUVE_CUPS_PDF_DIR="$work/pdf" GTEST_FILTER='CupsPrinting.*' \
  ctest --test-dir "$build" -R '^platform_gdi_tests$' --output-on-failure --no-tests=error -V 2>&1 | tee "$log" ||
  status=$?
[ "$status" -eq 0 ] || exit "$status"
if grep -q '\[  SKIPPED \]' "$log"; then
  fail "the printing test skipped"
fi

# The report printer's job through the same queue: trace-print of the demonstration trace, against
# servers registered in a registry of the check's own; the queue's PDF must come out with pages.
cmake --build "$build" --target trace-print make-demo-trace regsvr TraceStore HiveFile SorCodec TraceFileIO \
  TraceTranscoder EventSolver LegacySolver
export DUVE_REGISTRY_DIR="$work/registry"
mkdir -p "$DUVE_REGISTRY_DIR"
for server in TraceStore HiveFile SorCodec TraceTranscoder EventSolver LegacySolver; do
  "$build/bin/regsvr" "$build/bin/lib$server.so" >/dev/null || fail "the $server server could not be registered"
done
"$build/bin/make-demo-trace" "$work/demo.sor" || fail "the demonstration trace could not be made"
before=$(find "$work/pdf" -name '*.pdf' | wc -l)
QT_QPA_PLATFORM=offscreen "$build/bin/trace-print" "$work/demo.sor" --printer "$queue" ||
  fail "trace-print did not print through $queue"
report=""
for _ in $(seq 1 100); do
  if [ "$(find "$work/pdf" -name '*.pdf' | wc -l)" -gt "$before" ]; then
    report=$(ls -t "$work"/pdf/*.pdf | head -n 1)
    pdfinfo "$report" >/dev/null 2>&1 && break
  fi
  sleep 0.2
done
[ -n "$report" ] || fail "the queue wrote no PDF of the report"
pages=$(pdfinfo "$report" | awk '/^Pages:/ { print $2 }')
[ "${pages:-0}" -ge 1 ] || fail "the report's PDF has no page"
echo "cups-check: trace-print's report came out of $queue with $pages pages"

# A queue that refuses jobs: the printer back end says so, and trace-print fails naming the printer.
cupsreject "$queue"
refused=0
QT_QPA_PLATFORM=offscreen "$build/bin/trace-print" "$work/demo.sor" --printer "$queue" 2>"$work/refused.log" || refused=$?
cupsaccept "$queue"
[ "$refused" -eq 1 ] || fail "trace-print gave $refused for a queue that refuses jobs, not 1"
grep -q "trace-print: printer $queue: the document was refused" "$work/refused.log" ||
  { tail -n 3 "$work/refused.log" >&2; fail "trace-print did not say that $queue refused the job"; }
echo "cups-check: a queue that refuses the job fails trace-print with the printer's reason"

# The legacy print library's reports of the other instruments through the same queue: legacy-print
# of each fixture kind must come out as a PDF whose first page turns into a picture.
cmake --build "$build" --target legacy-print
for fixture in print/qvtpr16/tests/fixtures/*.json; do
  before=$(find "$work/pdf" -name '*.pdf' | wc -l)
  QT_QPA_PLATFORM=offscreen "$build/bin/legacy-print" "$fixture" --printer "$queue" 2>"$work/legacy-print.log" ||
    { tail -n 5 "$work/legacy-print.log" >&2; fail "legacy-print did not print $fixture through $queue"; }
  report=""
  for _ in $(seq 1 100); do
    if [ "$(find "$work/pdf" -name '*.pdf' | wc -l)" -gt "$before" ]; then
      report=$(ls -t "$work"/pdf/*.pdf | head -n 1)
      pdfinfo "$report" >/dev/null 2>&1 && break
    fi
    sleep 0.2
  done
  [ -n "$report" ] || fail "the queue wrote no PDF of $fixture"
  pdftoppm -r 30 -png -f 1 -l 1 "$report" "$work/legacy-page" || fail "the first page of $fixture's report is no picture"
  pages=$(pdfinfo "$report" | awk '/^Pages:/ { print $2 }')
  echo "cups-check: legacy-print's report of $(basename "$fixture") came out of $queue with $pages pages"
done
