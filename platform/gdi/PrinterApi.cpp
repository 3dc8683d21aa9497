// Printer device contexts, documents and the spooler's lists.

#include "platform/gdi/PrinterApi.h"

#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/PrintSpooler.h"
#include "platform/gdi/PrinterDevice.h"

#include <cstring>
#include <functional>
#include <string_view>

namespace {

// Fills a caller's buffer the spooler's way: the records first, then the strings and device
// modes they point to. The first pass only counts.
class InfoBuffer {
public:
    // `fixed` is the size of all the records, so the first string lands right behind the last
    // record. A null buffer makes an object that only measures.
    InfoBuffer(BYTE* buffer, DWORD size, std::size_t fixed) : m_buffer(buffer), m_size(size), m_used(fixed) { }

    // Returns null when measuring or when the text does not fit, but its size is counted either
    // way. An empty text still takes two bytes for its terminator, so the caller gets an empty
    // string rather than a null pointer.
    LPWSTR string(std::u16string_view text)
    {
        auto bytes = (text.size() + 1) * sizeof(char16_t);
        auto* at = reserve(bytes, alignof(char16_t));
        if (!at)
            return nullptr;
        // The view need not be terminated, so the characters are copied alone and the zero is
        // written after them.
        std::memcpy(at, text.data(), text.size() * sizeof(char16_t));
        reinterpret_cast<char16_t*>(at)[text.size()] = 0;
        return reinterpret_cast<LPWSTR>(at);
    }

    LPDEVMODEW devMode(const DEVMODEW& mode)
    {
        // Strings before it may end on an address that is only two-byte aligned, hence the
        // stricter alignment asked for here.
        auto* at = reserve(sizeof mode, alignof(DEVMODEW));
        if (!at)
            return nullptr;
        std::memcpy(at, &mode, sizeof mode);
        return reinterpret_cast<LPDEVMODEW>(at);
    }

    std::size_t used() const { return m_used; }

private:
    // Moves the end of the used space forward even when nothing can be stored, so that used()
    // still tells the full size needed.
    BYTE* reserve(std::size_t bytes, std::size_t align)
    {
        // Rounds up to a multiple of `align`: 46 with an alignment of 4 becomes 49 / 4 * 4 = 48,
        // while 48 stays 48.
        m_used = (m_used + align - 1) / align * align;
        auto offset = m_used;
        m_used += bytes;
        return m_buffer && m_used <= m_size ? m_buffer + offset : nullptr;
    }

    BYTE* m_buffer;
    DWORD m_size;
    std::size_t m_used;
};

// Packs one record per item; false with ERROR_INSUFFICIENT_BUFFER and the size needed when the
// buffer is too small.
template <class Record, class Item>
BOOL pack(const std::vector<Item>& items, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned,
          const std::function<void(Record&, const Item&, InfoBuffer&)>& fill)
{
    auto fixed = items.size() * sizeof(Record);
    // The measuring pass runs the same `fill` as the real one, so the two cannot disagree on size
    // as long as `fill` reserves the same strings in the same order both times. The scratch record
    // only takes the null pointers.
    InfoBuffer measure(nullptr, 0, fixed);
    Record scratch;
    for (const auto& item : items)
        fill(scratch, item, measure);
    if (needed)
        *needed = static_cast<DWORD>(measure.used());
    // Set before the size check, so a caller who gets an error sees no records counted.
    if (returned)
        *returned = 0;
    // The usual first call, with no buffer and size 0, ends here with `needed` filled in; the
    // caller allocates that much and calls again. Nothing is written to a buffer that is too
    // small.
    if (!buffer || measure.used() > size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    InfoBuffer strings(buffer, size, fixed);
    auto* records = reinterpret_cast<Record*>(buffer);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The caller's memory may hold anything, so fields that `fill` does not set must be
        // cleared first.
        records[i] = Record{};
        fill(records[i], items[i], strings);
    }
    if (returned)
        *returned = static_cast<DWORD>(items.size());
    return TRUE;
}

// Sets the last error itself, so callers just return FALSE.
bool validLevel(DWORD level, std::initializer_list<DWORD> levels)
{
    if (std::find(levels.begin(), levels.end(), level) != levels.end())
        return true;
    SetLastError(ERROR_INVALID_LEVEL);
    return false;
}

DWORD attributesOf(const Printer& printer)
{
    auto attributes = PRINTER_ATTRIBUTE_LOCAL;
    // Compares objects, not names. This works because the spooler hands out the same object for a
    // printer at each lookup. The lookup locks the spooler, so this must not run while its mutex
    // is held.
    if (PrintSpooler::instance().defaultPrinter().get() == &printer)
        attributes |= PRINTER_ATTRIBUTE_DEFAULT;
    return attributes;
}

void fillPrinter1(PRINTER_INFO_1W& out, const std::shared_ptr<Printer>& printer, InfoBuffer& strings)
{
    out.Flags = PRINTER_ENUM_ICON8; // a printer rather than a container
    // The description has the form "name,driver,comment"; the commas stay when the comment is
    // empty.
    out.pDescription = strings.string(printer->name() + u"," + printer->driver() + u"," + printer->comment());
    out.pName = strings.string(printer->name());
    out.pComment = strings.string(printer->comment());
}

void fillPrinter2(PRINTER_INFO_2W& out, const std::shared_ptr<Printer>& printer, InfoBuffer& strings)
{
    // One snapshot serves both the job count and the status, so they agree with each other. No
    // string depends on it, so a queue that changes between the two passes leaves the measured
    // size right.
    auto jobs = printer->jobs();
    out.pServerName = nullptr;
    out.pPrinterName = strings.string(printer->name());
    out.pShareName = strings.string(u"");
    out.pPortName = strings.string(printer->port());
    out.pDriverName = strings.string(printer->driver());
    out.pComment = strings.string(printer->comment());
    out.pLocation = strings.string(u"");
    out.pDevMode = strings.devMode(printer->deviceMode(nullptr));
    out.pSepFile = strings.string(u"");
    out.pPrintProcessor = strings.string(u"winprint");
    out.pDatatype = strings.string(u"RAW");
    out.pParameters = strings.string(u"");
    out.Attributes = attributesOf(*printer);
    out.Priority = 1;
    out.DefaultPriority = 1;
    out.cJobs = static_cast<DWORD>(jobs.size());
    // One printing job is enough to show the printer as printing; jobs that are spooling or in
    // error leave the status at 0.
    auto printing = std::any_of(jobs.begin(), jobs.end(), [](const PrintJob& job) {
        return job.m_status & JOB_STATUS_PRINTING;
    });
    out.Status = printing ? PRINTER_STATUS_PRINTING : 0;
}

// The light level: it touches neither the queue nor the device mode.
void fillPrinter4(PRINTER_INFO_4W& out, const std::shared_ptr<Printer>& printer, InfoBuffer& strings)
{
    out.pPrinterName = strings.string(printer->name());
    out.pServerName = nullptr;
    out.Attributes = attributesOf(*printer);
}

BOOL packPrinters(const std::vector<std::shared_ptr<Printer>>& printers, DWORD level, BYTE* buffer, DWORD size,
                  DWORD* needed, DWORD* returned)
{
    using Item = std::shared_ptr<Printer>;
    switch (level) {
    case 1:
        return pack<PRINTER_INFO_1W, Item>(printers, buffer, size, needed, returned, fillPrinter1);
    case 2:
        return pack<PRINTER_INFO_2W, Item>(printers, buffer, size, needed, returned, fillPrinter2);
    // Stands for level 4. Callers must have passed the level through validLevel, since any other
    // number would be packed as level 4 too.
    default:
        return pack<PRINTER_INFO_4W, Item>(printers, buffer, size, needed, returned, fillPrinter4);
    }
}

// The status is a set of bits and the first match wins: a job both printing and in error reads
// "Printing". With none of these bits the text is empty.
std::u16string statusText(DWORD status)
{
    if (status & JOB_STATUS_PRINTING)
        return u"Printing";
    if (status & JOB_STATUS_SPOOLING)
        return u"Spooling";
    if (status & JOB_STATUS_ERROR)
        return u"Error";
    if (status & JOB_STATUS_PAUSED)
        return u"Paused";
    return {};
}

std::shared_ptr<PrinterDevice> printerDeviceOf(HDC hdc)
{
    auto dc = gdi::dcOf(hdc);
    if (!dc)
        return nullptr;
    // A screen or memory context is refused even though its handle is valid.
    if (dc->kind() != DeviceContext::Kind::Printer || !dc->printer()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // The device lives as long as its context; the context is held while the call runs.
    return std::shared_ptr<PrinterDevice>(dc, dc->printer());
}

std::shared_ptr<Printer> openedPrinter(HANDLE handle)
{
    auto printer = PrintSpooler::instance().printerOf(handle);
    if (!printer)
        SetLastError(ERROR_INVALID_HANDLE);
    return printer;
}

} // namespace

namespace gdi {

// The driver's name is not looked at; the device name alone picks the printer. An empty or null
// name is an error here and does not mean the default printer.
HDC createPrinterDc(LPCWSTR, LPCWSTR device, const void* devMode, bool informationOnly)
{
    auto name = std::u16string_view(device ? device : u"");
    auto printer = name.empty() ? nullptr : PrintSpooler::instance().find(name);
    if (!printer) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return nullptr;
    }
    // The caller's mode, possibly null or partial, is merged into the printer's defaults first, so
    // the device starts from a complete one.
    auto mode = printer->deviceMode(static_cast<const DEVMODEW*>(devMode));
    auto dc = std::make_shared<DeviceContext>(DeviceContext::Kind::Printer, nullptr);
    dc->setPrinter(std::make_shared<PrinterDevice>(printer, mode, informationOnly));
    return GdiHandleTable::instance().addDc(dc);
}

} // namespace gdi

HDC CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR, const DEVMODEW* devMode)
{
    auto name = std::u16string_view(driver ? driver : u"");
    // "DISPLAY" in any case means the screen, so the call goes to CreateDCW; a null driver reads
    // as empty and goes on to the printers.
    if (QString::fromRawData(reinterpret_cast<const QChar*>(name.data()), qsizetype(name.size()))
            .compare(QLatin1String("DISPLAY"), Qt::CaseInsensitive) == 0)
        return CreateDCW(driver, device, nullptr, devMode);
    return gdi::createPrinterDc(driver, device, devMode, true);
}

int StartDocW(HDC hdc, const DOCINFOW* info)
{
    // The context is checked before the document info, so a bad handle is reported first. The
    // pointer returned also keeps the context alive until startDoc returns, even if another thread
    // deletes it meanwhile.
    auto printer = printerDeviceOf(hdc);
    if (!printer)
        return SP_ERROR;
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return SP_ERROR;
    }
    return printer->startDoc(*info);
}

int StartPage(HDC hdc)
{
    auto printer = printerDeviceOf(hdc);
    return printer ? printer->startPage() : SP_ERROR;
}

int EndPage(HDC hdc)
{
    auto printer = printerDeviceOf(hdc);
    return printer ? printer->endPage() : SP_ERROR;
}

int EndDoc(HDC hdc)
{
    auto printer = printerDeviceOf(hdc);
    return printer ? printer->endDoc() : SP_ERROR;
}

int AbortDoc(HDC hdc)
{
    auto printer = printerDeviceOf(hdc);
    return printer ? printer->abortDoc() : SP_ERROR;
}

// The procedure is dropped, but the handle must still belong to a printer context.
int SetAbortProc(HDC hdc, ABORTPROC)
{
    return printerDeviceOf(hdc) ? 1 : SP_ERROR;
}

BOOL EnumPrintersW(DWORD flags, LPWSTR, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned)
{
    if (!validLevel(level, {1, 2, 4}))
        return FALSE;
    auto& spooler = PrintSpooler::instance();
    // PRINTER_ENUM_DEFAULT overrides the other flags and gives exactly one printer; without it the
    // flags make no difference and the full list comes back.
    auto printers = (flags & PRINTER_ENUM_DEFAULT) ? std::vector{spooler.defaultPrinter()} : spooler.printers();
    return packPrinters(printers, level, buffer, size, needed, returned);
}

BOOL OpenPrinterW(LPCWSTR name, HANDLE* printer, const PRINTER_DEFAULTSW*)
{
    if (!printer) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *printer = nullptr;
    // A null name, which on Windows means the local print server, finds nothing here and fails
    // like an unknown one.
    auto found = name ? PrintSpooler::instance().find(name) : nullptr;
    if (!found) {
        SetLastError(ERROR_INVALID_PRINTER_NAME);
        return FALSE;
    }
    *printer = PrintSpooler::instance().open(std::move(found));
    return TRUE;
}

// Only the handle's entry goes; the printer lives on while the spooler or another handle holds it.
// Closing a handle twice fails the second time.
BOOL ClosePrinter(HANDLE printer)
{
    if (PrintSpooler::instance().close(printer))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

BOOL GetPrinterW(HANDLE handle, DWORD level, BYTE* buffer, DWORD size, DWORD* needed)
{
    auto printer = openedPrinter(handle);
    if (!printer || !validLevel(level, {1, 2, 4}))
        return FALSE;
    // A list of one; null stands for the count of records, which this call has no place to return.
    return packPrinters({printer}, level, buffer, size, needed, nullptr);
}

BOOL EnumJobsW(HANDLE handle, DWORD firstJob, DWORD count, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
               DWORD* returned)
{
    auto printer = openedPrinter(handle);
    if (!printer || !validLevel(level, {1, 2}))
        return FALSE;
    // A copy of the queue, so the measuring and the writing pass see the same jobs whatever
    // happens to the queue in between.
    auto all = printer->jobs();
    std::vector<std::pair<PrintJob, DWORD>> jobs;
    // `firstJob` counts from 0 and the position shown from 1: with five jobs, firstJob 2 and count
    // 2 give the third and fourth, at positions 3 and 4. A start past the end gives an empty list.
    for (auto i = firstJob; i < all.size() && jobs.size() < count; ++i)
        jobs.emplace_back(all[i], i + 1);
    auto name = printer->name();
    using Item = std::pair<PrintJob, DWORD>;
    if (level == 1) {
        return pack<JOB_INFO_1W, Item>(jobs, buffer, size, needed, returned,
                                       [&](JOB_INFO_1W& out, const Item& item, InfoBuffer& strings) {
                                           const auto& job = item.first;
                                           out.JobId = job.m_id;
                                           out.pPrinterName = strings.string(name);
                                           out.pMachineName = strings.string(u"");
                                           out.pUserName = strings.string(job.m_user);
                                           out.pDocument = strings.string(job.m_document);
                                           out.pDatatype = strings.string(u"RAW");
                                           out.pStatus = strings.string(statusText(job.m_status));
                                           out.Status = job.m_status;
                                           out.Priority = 1;
                                           out.Position = item.second;
                                           out.TotalPages = job.m_pages;
                                           out.Submitted = job.m_submitted;
                                       });
    }
    // Built once, as each record gets its own copy of the same default mode.
    auto mode = printer->deviceMode(nullptr);
    return pack<JOB_INFO_2W, Item>(jobs, buffer, size, needed, returned,
                                   [&](JOB_INFO_2W& out, const Item& item, InfoBuffer& strings) {
                                       const auto& job = item.first;
                                       out.JobId = job.m_id;
                                       out.pPrinterName = strings.string(name);
                                       out.pMachineName = strings.string(u"");
                                       out.pUserName = strings.string(job.m_user);
                                       out.pDocument = strings.string(job.m_document);
                                       out.pNotifyName = strings.string(job.m_user);
                                       out.pDatatype = strings.string(u"RAW");
                                       out.pPrintProcessor = strings.string(u"winprint");
                                       out.pParameters = strings.string(u"");
                                       out.pDriverName = strings.string(printer->driver());
                                       out.pDevMode = strings.devMode(mode);
                                       out.pStatus = strings.string(statusText(job.m_status));
                                       out.Status = job.m_status;
                                       out.Priority = 1;
                                       out.Position = item.second;
                                       out.TotalPages = job.m_pages;
                                       out.Size = job.m_size;
                                       out.Submitted = job.m_submitted;
                                   });
}

LONG DocumentPropertiesW(HWND, HANDLE handle, LPCWSTR device, DEVMODEW* out, const DEVMODEW* in, DWORD mode)
{
    // A handle takes precedence over the name, which is then ignored.
    auto printer = handle ? openedPrinter(handle) : (device ? PrintSpooler::instance().find(device) : nullptr);
    if (!printer) {
        // With a handle, openedPrinter has already set the error; setting another would hide it.
        if (!handle)
            SetLastError(ERROR_INVALID_PRINTER_NAME);
        return -1;
    }
    if (mode == 0)
        return sizeof(DEVMODEW);
    if ((mode & DM_OUT_BUFFER) && !out) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // The result is complete before it is assigned, so `in` and `out` may be the same buffer. A
    // null `in` gives the plain defaults even under DM_IN_BUFFER.
    if (mode & DM_OUT_BUFFER)
        *out = printer->deviceMode((mode & DM_IN_BUFFER) ? in : nullptr);
    return 1; // IDOK
}

BOOL GetDefaultPrinterW(LPWSTR buffer, DWORD* size)
{
    if (!size) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Needs no null check: the spooler falls back to the PDF printer.
    auto name = PrintSpooler::instance().defaultPrinter()->name();
    // Sizes here are in characters with the terminator, not bytes: "Print to PDF" needs 13. The
    // caller's size is set to this figure on success and when the buffer is too small.
    auto chars = static_cast<DWORD>(name.size() + 1);
    if (!buffer || *size < chars) {
        *size = chars;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::copy(name.begin(), name.end(), buffer);
    buffer[name.size()] = 0;
    *size = chars;
    return TRUE;
}

BOOL SetDefaultPrinterW(LPCWSTR name)
{
    // A null name, an unknown printer and a setting that could not be written all end in the same
    // error below.
    if (name && PrintSpooler::instance().setDefaultPrinter(name))
        return TRUE;
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return FALSE;
}
