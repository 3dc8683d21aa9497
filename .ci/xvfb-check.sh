#!/usr/bin/env bash
# Runs windemo, docview-demo, the Ruro gallery, Duve's result pages and its open browser on a real X display (Xvfb), gives the
# demos' windows clicks and keys with xdotool, and checks that what each window then shows equals
# what the offscreen run of the same program draws for the same input (--input SCRIPT
# --screenshot FILE --exit). Last, Duve's road tests (measurement, shell, file side, event editing)
# and the display's test programs run on the display (ctest -C xvfb -L xvfb): the galleries' and
# dialogs' controls tapped, Duve under the shell program tapped with xdotool: measured, stopped
# and closed.
#
#   .ci/xvfb-check.sh BUILD_DIR        e.g. .ci/xvfb-check.sh build/test
#
# Installs xvfb, xdotool and x11-apps (xwd) with apt-get when run as root and they are missing.
# Fails, saying that the display was not checked, when Xvfb is missing or cannot start, as on any
# other failure: a check that did not run is not a pass.
# The pictures of a failed comparison are kept in the folder it names.

set -uo pipefail

started=$(date +%s)
report_time() { echo "xvfb-check: $(( $(date +%s) - started )) s"; }

if [ $# -ne 1 ] || [ ! -d "$1/bin" ]; then
    echo "usage: $0 BUILD_DIR (a build folder with bin/windemo, bin/docview-demo and the galleries)" >&2
    exit 2
fi
bin=$(cd "$1/bin" && pwd)
build=$(cd "$1" && pwd)
for program in windemo docview-demo ruro-gallery setup-gallery \
    result-pages-demo data-pages-demo display-dialogs-gallery file-browsers-gallery; do
    if [ ! -x "$bin/$program" ]; then
        echo "xvfb-check: $bin/$program is not built" >&2
        exit 1
    fi
done

# --- tools
missing=()
command -v Xvfb >/dev/null || missing+=(xvfb)
command -v xdotool >/dev/null || missing+=(xdotool)
command -v xwd >/dev/null || missing+=(x11-apps)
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
if ! command -v Xvfb >/dev/null; then
    echo "xvfb-check: FAILED: Xvfb is not installed; the display was not checked" >&2
    report_time
    exit 1
fi
for tool in xdotool xwd python3; do
    if ! command -v "$tool" >/dev/null; then
        echo "xvfb-check: $tool is missing" >&2
        report_time
        exit 1
    fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/xvfb-check.XXXXXX")
xvfb_pid=""
demo_pid=""
cleanup() {
    [ -n "$demo_pid" ] && kill "$demo_pid" 2>/dev/null && wait "$demo_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    [ -n "${keep_work:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

# --- a display of our own: Xvfb picks a free number and says it once it listens. (Choosing one
# by its lock file let a check whose own server had lost the race use another check's, which
# vanished with it.)
display=""
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display-number" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do
    [ -s "$work/display-number" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
done
number=$(head -1 "$work/display-number" 2>/dev/null)
if [ -n "$number" ] && DISPLAY=":$number" xdotool getdisplaygeometry >/dev/null 2>&1; then
    display=":$number"
fi
if [ -z "$display" ]; then
    echo "xvfb-check: FAILED: Xvfb cannot start here; the display was not checked:" >&2
    sed 's/^/    /' "$work/xvfb.log" 2>/dev/null | tail -5 >&2
    report_time
    exit 1
fi
echo "xvfb-check: Xvfb on display $display"

# xdotool says "Can't open display: (null)" whatever DISPLAY holds: a server that ended is named.
display_alive() {
    kill -0 "$xvfb_pid" 2>/dev/null && return 0
    echo "  FAILED: the X server on $display ended:"
    sed 's/^/    /' "$work/xvfb.log" | tail -5
    return 1
}

# The offscreen runs get a screen of the display's size: drawings that scale with the screen (the
# trace graph's ticks and labels follow the screen as on the instrument) then match.
cat >"$work/offscreen-screen.json" <<'JSON'
{ "screens": [ { "name": "OffscreenScreen", "x": 0, "y": 0, "width": 1600, "height": 1200,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1 } ] }
JSON

# The pixels of a PNG (our programs' screenshots) and of an xwd dump, compared.
cat >"$work/compare.py" <<'PYTHON'
# Rows are compared as RGB bytes, pixels only where they differ: a window's million pixels as
# Python tuples took seconds per comparison.
import struct, sys, zlib

def png(path):
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
        elif kind == b"IDAT":
            idat += chunk
    if depth != 8 or colour not in (2, 6):
        raise SystemExit(f"{path}: an 8-bit RGB or RGBA PNG was expected")
    step = 3 if colour == 2 else 4
    raw, stride = zlib.decompress(idat), width * step
    rows, previous, at = [], bytes(stride), 0
    for _ in range(height):
        kind, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        if kind == 1:
            for i in range(step, stride):
                line[i] = (line[i] + line[i - step]) & 255
        elif kind == 2:
            line = bytearray((x + b) & 255 for x, b in zip(line, previous))
        elif kind == 3:
            for i in range(stride):
                a = line[i - step] if i >= step else 0
                line[i] = (line[i] + (a + previous[i]) // 2) & 255
        elif kind == 4:
            for i in range(stride):
                b = previous[i]
                if i >= step:
                    a, c = line[i - step], previous[i - step]
                else:
                    a = c = 0
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        previous = bytes(line)
        if step == 4:
            del line[3::4]
        rows.append(bytes(line))
    return width, height, rows

def xwd_header(data, path):
    fields = struct.unpack(">25I", data[:100])
    header_size, pixmap_format, width, height = fields[0], fields[2], fields[4], fields[5]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    masks, colours = fields[14:17], fields[19]
    if pixmap_format != 2 or bits_per_pixel != 32:
        raise SystemExit(f"{path}: a 32-bit ZPixmap dump was expected")
    return header_size + colours * 12, width, height, byte_order, bytes_per_line, masks

def xwd(path, region=None):
    # The RGB bytes of each row of the dump, or of the region x, y, w, h of it.
    data = open(path, "rb").read()
    at, width, height, byte_order, bytes_per_line, masks = xwd_header(data, path)
    x, y, w, h = region or (0, 0, width, height)
    shifts = [(m & -m).bit_length() - 1 for m in masks]
    whole_bytes = all(m >> s == 255 and s % 8 == 0 for m, s in zip(masks, shifts))
    order = "<" if byte_order == 0 else ">"
    rows = []
    for row in range(y, min(y + h, height)):
        start = at + row * bytes_per_line + x * 4
        line = data[start:start + max(min(w, width - x), 0) * 4]
        rgb = bytearray(len(line) // 4 * 3)
        if whole_bytes:
            for channel, shift in enumerate(shifts):
                offset = shift // 8 if byte_order == 0 else 3 - shift // 8
                rgb[channel::3] = line[offset::4]
        else:
            values = struct.unpack(f"{order}{len(line) // 4}I", line)
            for channel, (mask, shift) in enumerate(zip(masks, shifts)):
                rgb[channel::3] = bytes(((v & mask) >> shift) & 255 for v in values)
        rows.append(bytes(rgb))
    return width, height, rows

def save_png(path, width, height, rows):
    raw = b"".join(b"\0" + row for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    open(path, "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
                           + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))

offscreen, display, shown = sys.argv[1], sys.argv[2], sys.argv[3]
ow, oh, orows = png(offscreen)
dw, dh, drows = xwd(display)
save_png(shown, dw, dh, drows)
if (ow, oh) != (dw, dh):
    raise SystemExit(f"the window shows {dw} x {dh} pixels, the offscreen run drew {ow} x {oh}")
pixel = lambda row, x: tuple(row[3 * x:3 * x + 3])
differing = [(x, y) for y in range(oh) if orows[y] != drows[y]
             for x in range(ow) if pixel(orows[y], x) != pixel(drows[y], x)]
if differing:
    x, y = differing[0]
    raise SystemExit(f"{len(differing)} of {ow * oh} pixels differ, the first at ({x}, {y}): "
                     f"shown {pixel(drows[y], x)}, offscreen {pixel(orows[y], x)}")
print(f"{ow} x {oh} pixels identical")
PYTHON

# Dialogs carry the frame the platform draws where no window manager does: a 3-pixel border and a
# 19-pixel caption. Their client points (the programs' input, the points below) lie that far inside
# the X window, from whose corner xdotool's --window counts. Main windows get the desktop's frame,
# outside their X window.
dialog_client="3,22"

# A client point "X,Y" of a window whose client area starts at ORIGIN ("X,Y" in the X window), as
# the two words xdotool's mousemove --window takes.
window_point() {
    local point=$1 origin=${2:-0,0}
    echo "$(( ${point%,*} + ${origin%,*} )) $(( ${point#*,} + ${origin#*,} ))"
}

# Item by item, the input script in the programs' syntax becomes xdotool's.
xdotool_input() {
    local window=$1 origin=$3 item
    for item in $2; do
        case "$item" in
        click:*)
            # shellcheck disable=SC2046
            DISPLAY=$display xdotool mousemove --sync --window "$window" $(window_point "${item#click:}" "$origin") click 1 || return 1
            ;;
        key:*)
            local key=${item#key:}
            key=${key//Shift+/shift+}
            key=${key//Ctrl+/ctrl+}
            DISPLAY=$display xdotool key "$key" || return 1
            ;;
        esac
        sleep 0.2
    done
}

# Waits until two dumps of the window agree (it has drawn what the input changed).
dump_settled() {
    local window=$1 out=$2
    DISPLAY=$display xwd -silent -id "$window" -out "$out" || return 1
    for _ in $(seq 30); do
        sleep 0.3
        DISPLAY=$display xwd -silent -id "$window" -out "$out.next" || return 1
        if cmp -s "$out" "$out.next"; then
            return 0
        fi
        mv "$out.next" "$out"
    done
    return 0
}

failures=0
check() {
    local program=$1 title=$2 input=$3 origin=${4:-0,0}
    local offscreen="$work/$program-offscreen.png" dump="$work/$program-display.xwd" shown="$work/$program-display.png"
    echo "xvfb-check: $program with input \"$input\""
    display_alive || return 1
    local input_arguments=()
    [ -n "$input" ] && input_arguments=(--input "$input")
    if ! ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM="offscreen:configfile=$work/offscreen-screen.json" timeout 120 "$bin/$program" "${input_arguments[@]}" \
            --screenshot "$offscreen" --exit >"$work/$program-offscreen.log" 2>&1; then
        echo "  FAILED: the offscreen run did not end cleanly:"
        sed 's/^/    /' "$work/$program-offscreen.log" | tail -10
        return 1
    fi
    # Leaks are the test suite's business; on a display, the X libraries' caches would count as ones.
    DISPLAY=$display QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$bin/$program" >"$work/$program-display.log" 2>&1 &
    demo_pid=$!
    local window
    window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --name "^$title\$" | head -1)
    if [ -z "$window" ]; then
        echo "  FAILED: no window \"$title\" appeared on the display"
        sed 's/^/    /' "$work/$program-display.log" | tail -10
        return 1
    fi
    DISPLAY=$display xdotool windowfocus --sync "$window" 2>/dev/null || DISPLAY=$display xdotool windowfocus "$window"
    sleep 0.5
    if ! xdotool_input "$window" "$input" "$origin"; then
        echo "  FAILED: xdotool could not give the window its input"
        return 1
    fi
    if ! dump_settled "$window" "$dump"; then
        echo "  FAILED: the window could not be read back with xwd"
        return 1
    fi
    if ! kill -0 "$demo_pid" 2>/dev/null; then
        echo "  FAILED: $program ended on the display:"
        sed 's/^/    /' "$work/$program-display.log" | tail -10
        return 1
    fi
    kill "$demo_pid" 2>/dev/null
    wait "$demo_pid" 2>/dev/null
    demo_pid=""
    if ! python3 "$work/compare.py" "$offscreen" "$dump" "$shown" >"$work/$program-compare.log" 2>&1; then
        echo "  FAILED: what the window shows is not what the offscreen run drew:"
        sed 's/^/    /' "$work/$program-compare.log"
        return 1
    fi
    echo "  passed: $(cat "$work/$program-compare.log")"
}

# Duve's road tests of the file side and of event editing, on the display (their ctest twins
# "NAME_xcb", configuration xvfb): real windows on xcb instead of the offscreen platform; and Duve
# under the shell program, tapped from outside with xdotool (Duve_user_road_tests_xcb).
road_tests() {
    echo "xvfb-check: Duve's road tests on the display"
    display_alive || return 1
    if ! DISPLAY=$display ctest --test-dir "$build" -C xvfb -L xvfb -j "$(( $(nproc) + 2 ))" --output-on-failure >"$work/road-tests.log" 2>&1; then
        echo "  FAILED:"
        sed 's/^/    /' "$work/road-tests.log" | tail -40
        return 1
    fi
    echo "  passed: $(grep -c ' Passed ' "$work/road-tests.log") programs"
}

check windemo "DUVE window demo" "click:300,150 key:Left key:Left key:Shift+Right" || failures=$((failures + 1))
check docview-demo "Fibre - DUVE document/view demo" "click:400,150 key:Right key:Right" || failures=$((failures + 1))
# The Ruro gallery as it opens: every control in its usual states, drawn on the display. (The
# control gallery shows a clock, which may turn between its two runs.)
check ruro-gallery "Ruro gallery" "" || failures=$((failures + 1))
# Duve's setup dialog on its first page.
check setup-gallery "Setup" "" || failures=$((failures + 1))
# Duve's result page and event table over the converter's demonstration trace, a row of the
# event table tapped; the demo registers the build's servers, here in a registry of the check's own.
export DUVE_REGISTRY_DIR="$work/registry"
check result-pages-demo "DUVE result pages demo" "click:150,658" || failures=$((failures + 1))
# The span, trace information and merged bidirectional table pages under the graph of the same
# trace, ">>" tapped: marker A jumps from the span start to the next event.
check data-pages-demo "DUVE data pages demo" "click:532,345" || failures=$((failures + 1))
# Duve's trace settings dialog over the same trace.
check display-dialogs-gallery "Current Trace Settings" "" || failures=$((failures + 1))
# Duve's open browser with its preview over the demonstration trace, the other direction's file
# tapped in its folder tree (loaded, described and drawn again).
# Both runs show the same home folder, the check's own.
mkdir -p "$work/gallery-home"
DUVE_GALLERY_HOME="$work/gallery-home" check file-browsers-gallery "Open" "click:140,150" "$dialog_client" || failures=$((failures + 1))
unset DUVE_REGISTRY_DIR
road_tests || failures=$((failures + 1))
checked=9

if [ "$failures" -gt 0 ]; then
    keep_work=1
    echo "xvfb-check: $failures of $checked programs failed; pictures and logs in $work"
    echo "$((checked - failures)) passed, $failures failed"
    report_time
    exit 1
fi
echo "$checked passed, 0 failed"
report_time
