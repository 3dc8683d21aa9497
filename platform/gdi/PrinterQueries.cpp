// What programs ask of a printer without drawing: DeviceCapabilities, the printer escapes and the
// "windows" profile section's default printer.

#include "platform/gdi/PrinterApi.h"

#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/PrinterDevice.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Record widths in UTF-16 units, not bytes, with the closing NUL included. Callers size their
// buffers by these, so they are part of the interface.
constexpr std::size_t kPaperNameChars = 64;
constexpr std::size_t kBinNameChars = 24;
// The one tray every printer here has.
constexpr WORD kBins[] = {DMBIN_AUTO};
// Runs parallel to kBins: entry i names tray i, and the two queries report their own array's
// length, so both must grow together.
constexpr const char16_t* kBinNames[] = {u"Automatically Select"};

// Writes `count` records of `size` bytes with `write` when there is an output buffer; the count.
template <typename Write>
int records(void* output, std::size_t count, Write write)
{
    // A null output asks only for the count. The buffer's size is not passed in, so a caller must
    // first ask for the count and then provide room for that many records.
    if (output) {
        for (std::size_t i = 0; i < count; ++i)
            write(static_cast<BYTE*>(output), i);
    }
    return static_cast<int>(count);
}

// Fills one slot of a table of equal slots. With 24 units per slot, index 2 starts at unit 48; a
// name of 20 units leaves four NULs behind it, and one of 30 is cut to 23.
void fixedName(BYTE* out, std::size_t index, std::size_t chars, std::u16string_view name)
{
    auto* at = reinterpret_cast<char16_t*>(out) + index * chars;
    // Clearing the slot first both pads a short name and supplies the NUL that the copy, limited
    // to chars - 1, never overwrites.
    std::fill_n(at, chars, u'\0');
    std::copy_n(name.data(), std::min(name.size(), chars - 1), at);
}

// Answers a single query: either a plain number, or a table written through records, whose count
// is the result. Papers, their sizes and their names all walk the same list, so entry i describes
// the same paper in each table.
int capability(const Printer& printer, WORD which, void* output)
{
    auto papers = PageFormat::paperCodes();
    auto format = printer.defaultFormat();
    switch (which) {
    case DC_FIELDS:
        // The device mode fields a caller can count on, as one mask; these seven flags add up to
        // 0x250F.
        return static_cast<int>(DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES |
                                DM_PRINTQUALITY | DM_YRESOLUTION);
    case DC_PAPERS:
        return records(output, papers.size(),
                       [&](BYTE* out, std::size_t i) { reinterpret_cast<WORD*>(out)[i] = static_cast<WORD>(papers[i]); });
    case DC_PAPERSIZE:
        // Tenths of a millimetre, portrait.
        return records(output, papers.size(), [&](BYTE* out, std::size_t i) {
            // Rounded rather than truncated, because a product such as 215.9 * 10 may fall just
            // below the whole number in floating point. Letter paper gives 2159 by 2794.
            auto size = PageFormat::paperOf(papers[i]).size(QPageSize::Millimeter);
            reinterpret_cast<POINT*>(out)[i] = {static_cast<LONG>(std::lround(size.width() * 10)),
                                                static_cast<LONG>(std::lround(size.height() * 10))};
        });
    case DC_PAPERNAMES:
        return records(output, papers.size(), [&](BYTE* out, std::size_t i) {
            fixedName(out, i, kPaperNameChars, PageFormat::paperOf(papers[i]).name().toStdU16String());
        });
    case DC_BINS:
        return records(output, std::size(kBins), [&](BYTE* out, std::size_t i) { reinterpret_cast<WORD*>(out)[i] = kBins[i]; });
    case DC_BINNAMES:
        return records(output, std::size(kBinNames),
                       [&](BYTE* out, std::size_t i) { fixedName(out, i, kBinNameChars, kBinNames[i]); });
    case DC_ENUMRESOLUTIONS:
        // One record, made of two LONGs for the horizontal and vertical resolution, so the buffer
        // needs room for both though the count is 1.
        return records(output, 1, [&](BYTE* out, std::size_t) {
            auto* pair = reinterpret_cast<LONG*>(out);
            pair[0] = format.m_dpi;
            pair[1] = format.m_dpi;
        });
    case DC_ORIENTATION:
        // Landscape is portrait turned a quarter counter-clockwise.
        return 90;
    case DC_COPIES:
        return 1;
    case DC_DUPLEX:
        return 0;
    case DC_COLORDEVICE:
        return 1;
    case DC_SIZE:
        return static_cast<int>(sizeof(DEVMODEW));
    case DC_EXTRA:
        return 0;
    case DC_VERSION:
        return 0x0401;
    case DC_DRIVER:
        return 0;
    case DC_MINEXTENT:
    case DC_MAXEXTENT: {
        // The minimum starts at the largest positive 16-bit value and the maximum at zero, so the
        // first paper replaces either one.
        LONG width = which == DC_MINEXTENT ? 0x7FFF : 0;
        LONG height = width;
        for (auto code : papers) {
            auto size = PageFormat::paperOf(code).size(QPageSize::Millimeter);
            auto w = static_cast<LONG>(std::lround(size.width() * 10));
            auto h = static_cast<LONG>(std::lround(size.height() * 10));
            // Width and height are reduced separately, so the pair is a bound on each side and
            // need not be the size of a single paper.
            width = which == DC_MINEXTENT ? std::min(width, w) : std::max(width, w);
            height = which == DC_MINEXTENT ? std::min(height, h) : std::max(height, h);
        }
        // The width goes in the low word and the height in the high one: 2100 by 2970 tenths of a
        // millimetre becomes 0x0B9A0834.
        return static_cast<int>(MAKELONG(static_cast<WORD>(width), static_cast<WORD>(height)));
    }
    default:
        // Unknown queries get -1, which callers can tell from the valid answer 0 of DC_DUPLEX or
        // DC_EXTRA.
        return -1;
    }
}

// What QUERYESCSUPPORT reports as supported. It has to match the cases of the switch in Escape: a
// case added there stays invisible to programs that ask first until it is listed here too.
constexpr int kEscapes[] = {QUERYESCSUPPORT, GETPHYSPAGESIZE, GETPRINTINGOFFSET, GETSCALINGFACTOR, SETCOPYCOUNT,
                            STARTDOC,        ENDDOC,          ABORTDOC};

void writePoint(LPVOID output, LONG x, LONG y)
{
    if (output)
        *static_cast<POINT*>(output) = {x, y};
}

} // namespace

int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR, WORD capability, LPWSTR output, const DEVMODEW*)
{
    // A null device name skips the lookup and ends in the same error as an unknown printer.
    auto printer = device ? PrintSpooler::instance().find(device) : nullptr;
    if (!printer) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return -1;
    }
    // The parameter hides the function of the same name, so the scope operator is needed to reach
    // it.
    return ::capability(*printer, capability, output);
}

// Maps the old escape interface onto the document calls and the page format. A bad handle gives
// SP_ERROR, while a context without a printer gives 0, the same answer as an unsupported escape.
int Escape(HDC hdc, int escape, int inputSize, LPCSTR input, LPVOID output)
{
    auto dc = gdi::dcOf(hdc);
    if (!dc)
        return SP_ERROR;
    auto* printer = dc->printer();
    if (!printer)
        return 0;
    const auto& format = printer->format();
    switch (escape) {
    case QUERYESCSUPPORT: {
        if (!input || inputSize < static_cast<int>(sizeof(int)))
            return 0;
        int asked = 0;
        // Copied bytewise because the input is a char pointer with no promise of int alignment.
        // Asking for STARTDOC gives 1, for PASSTHROUGH 0.
        std::memcpy(&asked, input, sizeof asked);
        return std::find(std::begin(kEscapes), std::end(kEscapes), asked) != std::end(kEscapes) ? 1 : 0;
    }
    case GETPHYSPAGESIZE:
        writePoint(output, format.deviceCaps(PHYSICALWIDTH), format.deviceCaps(PHYSICALHEIGHT));
        return 1;
    case GETPRINTINGOFFSET:
        writePoint(output, format.deviceCaps(PHYSICALOFFSETX), format.deviceCaps(PHYSICALOFFSETY));
        return 1;
    case GETSCALINGFACTOR:
        // The factors are exponents of two, so zero on both axes means no scaling.
        writePoint(output, 0, 0);
        return 1;
    case SETCOPYCOUNT:
        // One copy is all a document gets.
        if (output)
            *static_cast<int*>(output) = 1;
        return 1;
    case STARTDOC: {
        // The name comes with a length and need not end in a NUL. The string must live until
        // StartDocW returns, because info only points into it.
        std::u16string name = input ? QString::fromUtf8(input, inputSize).toStdU16String() : std::u16string();
        DOCINFOW info;
        info.lpszDocName = name.c_str();
        // The job number that StartDocW returns is reduced to 1; lpszOutput stays null, so the
        // document goes to the printer's own output.
        return StartDocW(hdc, &info) > 0 ? 1 : SP_ERROR;
    }
    case ENDDOC:
        return EndDoc(hdc) > 0 ? 1 : SP_ERROR;
    case ABORTDOC:
        return AbortDoc(hdc) > 0 ? 1 : SP_ERROR;
    default:
        // PASSTHROUGH and the rest: there is no raw channel to the printers here.
        return 0;
    }
}

// Answers from the spooler for the "windows" section and gives the fallback for everything else.
// The result is the number of units copied, without the closing NUL.
DWORD GetProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR fallback, LPWSTR buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    std::u16string value = fallback ? fallback : u"";
    bool windows = section && QString::fromStdU16String(section).compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
    if (windows && !key) {
        // The section's keys, each ended by a NUL, the list by another.
        value = std::u16string(u"device") + u'\0';
    } else if (windows && QString::fromStdU16String(key).compare(QLatin1String("device"), Qt::CaseInsensitive) == 0) {
        // Without a default printer the value stays the caller's fallback.
        if (auto printer = PrintSpooler::instance().defaultPrinter())
            value = printer->name() + u",winspool," + printer->port();
    }
    // One unit is kept for the NUL: with size 4, "device" is returned as "dev" and the result is
    // 3.
    auto count = std::min<std::size_t>(value.size(), size - 1);
    std::copy_n(value.data(), count, buffer);
    buffer[count] = 0;
    return static_cast<DWORD>(count);
}

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    auto wide = [](LPCSTR text) { return QString::fromUtf8(text).toStdU16String(); };
    auto wideSection = section ? wide(section) : std::u16string();
    auto wideKey = key ? wide(key) : std::u16string();
    auto wideFallback = fallback ? wide(fallback) : std::u16string();
    std::u16string out(1024, u'\0');
    // A null section or key is passed on as null, not as an empty string, since a null key asks
    // for the list of keys.
    auto length = GetProfileStringW(section ? wideSection.c_str() : nullptr, key ? wideKey.c_str() : nullptr,
                                    wideFallback.c_str(), out.data(), static_cast<DWORD>(out.size()));
    // Cutting by length instead of at the first NUL keeps the NUL inside a key list. The size is
    // limited again below because UTF-8 can take more bytes than the text had UTF-16 units.
    auto narrow = QString::fromStdU16String(out.substr(0, length)).toUtf8();
    auto count = std::min<std::size_t>(static_cast<std::size_t>(narrow.size()), size - 1);
    std::memcpy(buffer, narrow.constData(), count);
    buffer[count] = 0;
    return static_cast<DWORD>(count);
}
