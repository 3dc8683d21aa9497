/*
 * Declares the plain data that printing calls exchange: the device mode that describes a page
 * setup, the document description given to startDoc, the printer and job records, and the
 * constants that choose queries, escapes and states. The default member values are nulls and
 * zeros, apart from the structure sizes and the specification version, so a caller fills in only
 * what it needs. Order and width of the members form the binary layout, so none may be moved,
 * inserted or resized.
 */
#pragma once
// Types and constants of printing and the spooler, with the Windows names, values and layouts.

#include "platform/com/Variant.h"
#include "platform/gdi/GdiTypes.h"

// Array lengths in characters with the closing NUL included, so a name holds at most 31. They set
// the offsets of all the members that follow the arrays.
inline constexpr int CCHDEVICENAME = 32;
inline constexpr int CCHFORMNAME = 32;

// The printer form of the device mode; the display fields keep their places.
struct DEVMODEW {
    WCHAR dmDeviceName[CCHDEVICENAME] = {};
    WORD dmSpecVersion = 0x0401;
    WORD dmDriverVersion = 0;
    // The size of the public part alone, 220 bytes with 2-byte characters; private driver data
    // would follow it and be counted in dmDriverExtra.
    WORD dmSize = sizeof(DEVMODEW);
    WORD dmDriverExtra = 0;
    // A mask of DM_ flags that says which of the members below hold a meaningful value; a member
    // whose flag is clear is to be ignored, whatever it contains.
    DWORD dmFields = 0;
    SHORT dmOrientation = 0;
    SHORT dmPaperSize = 0;
    // Length and width are in tenths of a millimetre, so a 16-bit member reaches 32767, or about
    // 3.2 metres.
    SHORT dmPaperLength = 0;
    SHORT dmPaperWidth = 0;
    SHORT dmScale = 0;
    SHORT dmCopies = 0;
    SHORT dmDefaultSource = 0;
    // Either a positive resolution in dots per inch or one of the negative DMRES_ classes, so the
    // sign has to be tested before it is used as a number.
    SHORT dmPrintQuality = 0;
    SHORT dmColor = 0;
    SHORT dmDuplex = 0;
    SHORT dmYResolution = 0;
    SHORT dmTTOption = 0;
    SHORT dmCollate = 0;
    WCHAR dmFormName[CCHFORMNAME] = {};
    WORD dmLogPixels = 0;
    // From here on the members mainly serve displays; they stay so that the size and offsets agree
    // with the Windows structure.
    DWORD dmBitsPerPel = 0;
    DWORD dmPelsWidth = 0;
    DWORD dmPelsHeight = 0;
    DWORD dmNup = 0;
    DWORD dmDisplayFrequency = 0;
    DWORD dmICMMethod = 0;
    DWORD dmICMIntent = 0;
    DWORD dmMediaType = 0;
    DWORD dmDitherType = 0;
    DWORD dmReserved1 = 0;
    DWORD dmReserved2 = 0;
    DWORD dmPanningWidth = 0;
    DWORD dmPanningHeight = 0;
};
using LPDEVMODEW = DEVMODEW*;
using DEVMODE = DEVMODEW;

// Bits for dmFields, to be combined with OR. They say that a member is set, not what it is set to:
// DM_ORIENTATION goes with a DMORIENT_ value in dmOrientation.
inline constexpr DWORD DM_ORIENTATION = 0x00000001;
inline constexpr DWORD DM_PAPERSIZE = 0x00000002;
inline constexpr DWORD DM_PAPERLENGTH = 0x00000004;
inline constexpr DWORD DM_PAPERWIDTH = 0x00000008;
inline constexpr DWORD DM_COPIES = 0x00000100;
inline constexpr DWORD DM_PRINTQUALITY = 0x00000400;
inline constexpr DWORD DM_COLOR = 0x00000800;
inline constexpr DWORD DM_YRESOLUTION = 0x00002000;
inline constexpr DWORD DM_COLLATE = 0x00008000;
inline constexpr DWORD DM_FORMNAME = 0x00010000;

// Values for dmOrientation, dmPaperSize, dmPrintQuality and dmColor. These are plain numbers, not
// bits, so they are compared and never combined.
inline constexpr SHORT DMORIENT_PORTRAIT = 1;
inline constexpr SHORT DMORIENT_LANDSCAPE = 2;
inline constexpr SHORT DMPAPER_LETTER = 1;
inline constexpr SHORT DMPAPER_LEGAL = 5;
inline constexpr SHORT DMPAPER_EXECUTIVE = 7;
inline constexpr SHORT DMPAPER_A3 = 8;
inline constexpr SHORT DMPAPER_A4 = 9;
inline constexpr SHORT DMPAPER_A5 = 11;
inline constexpr SHORT DMPAPER_B5 = 13;
inline constexpr SHORT DMRES_DRAFT = -1;
inline constexpr SHORT DMRES_LOW = -2;
inline constexpr SHORT DMRES_MEDIUM = -3;
inline constexpr SHORT DMRES_HIGH = -4;
inline constexpr SHORT DMCOLOR_MONOCHROME = 1;
inline constexpr SHORT DMCOLOR_COLOR = 2;

// DocumentProperties modes.
inline constexpr DWORD DM_UPDATE = 1;
// The mode flags share a prefix and even values with the field flags above, DM_COPY and
// DM_PAPERSIZE both being 2, so the two sets must not be mixed in one mask.
inline constexpr DWORD DM_COPY = 2;
inline constexpr DWORD DM_PROMPT = 4;
inline constexpr DWORD DM_MODIFY = 8;
inline constexpr DWORD DM_IN_BUFFER = DM_MODIFY;
inline constexpr DWORD DM_IN_PROMPT = DM_PROMPT;
inline constexpr DWORD DM_OUT_BUFFER = DM_COPY;

// The strings are borrowed: the structure owns nothing, so they must stay alive for the length of
// the call. startDoc reads a null name or output as an empty string.
struct DOCINFOW {
    int cbSize = sizeof(DOCINFOW);
    LPCWSTR lpszDocName = nullptr;
    // A file to print into instead of the printer's own output.
    LPCWSTR lpszOutput = nullptr;
    LPCWSTR lpszDatatype = nullptr;
    DWORD fwType = 0;
};
using DOCINFO = DOCINFOW;
using ABORTPROC = BOOL (*)(HDC, int);

// The general failure result of the document calls. Being negative, it fails the "greater than
// zero" test that Escape applies to them.
inline constexpr int SP_ERROR = -1;

// DeviceCapabilities.
inline constexpr WORD DC_FIELDS = 1;
// Query numbers for DeviceCapabilities. Some answers are plain numbers and others tables, and for
// a table the result is the number of entries, not of bytes.
inline constexpr WORD DC_PAPERS = 2;
inline constexpr WORD DC_PAPERSIZE = 3;
inline constexpr WORD DC_MINEXTENT = 4;
inline constexpr WORD DC_MAXEXTENT = 5;
inline constexpr WORD DC_BINS = 6;
inline constexpr WORD DC_DUPLEX = 7;
inline constexpr WORD DC_SIZE = 8;
inline constexpr WORD DC_EXTRA = 9;
inline constexpr WORD DC_VERSION = 10;
inline constexpr WORD DC_DRIVER = 11;
inline constexpr WORD DC_BINNAMES = 12;
inline constexpr WORD DC_ENUMRESOLUTIONS = 13;
inline constexpr WORD DC_ORIENTATION = 17;
inline constexpr WORD DC_COPIES = 18;
inline constexpr WORD DC_PAPERNAMES = 16;
inline constexpr WORD DC_COLORDEVICE = 32;
// The tray number that DC_BINS reports; its display name comes separately from DC_BINNAMES, at the
// same index.
inline constexpr WORD DMBIN_AUTO = 7;

// Printer escapes.
inline constexpr int NEWFRAME = 1;
// Escape numbers live apart from the DC_ numbers: 8 is QUERYESCSUPPORT here but DC_SIZE there.
inline constexpr int ABORTDOC = 2;
inline constexpr int QUERYESCSUPPORT = 8;
inline constexpr int STARTDOC = 10;
inline constexpr int ENDDOC = 11;
inline constexpr int GETPHYSPAGESIZE = 12;
inline constexpr int GETPRINTINGOFFSET = 13;
inline constexpr int GETSCALINGFACTOR = 14;
inline constexpr int SETCOPYCOUNT = 17;
inline constexpr int PASSTHROUGH = 19;
// Further negative results beside SP_ERROR, so a test for failure should check for a value below
// or equal to zero, not for -1 alone.
inline constexpr int SP_APPABORT = -2;
inline constexpr int SP_USERABORT = -3;
inline constexpr int SP_OUTOFDISK = -4;

// What a program wants when it opens a printer: data type, device mode and access. Null pointers
// leave the choice to the printer.
struct PRINTER_DEFAULTSW {
    LPWSTR pDatatype = nullptr;
    LPDEVMODEW pDevMode = nullptr;
    DWORD DesiredAccess = 0;
};

struct PRINTER_INFO_1W {
    DWORD Flags = 0;
    LPWSTR pDescription = nullptr;
    LPWSTR pName = nullptr;
    LPWSTR pComment = nullptr;
};

// The records hold pointers, not text, so whoever fills one has to keep the strings and the device
// mode alive as long as the record is read.
struct PRINTER_INFO_2W {
    LPWSTR pServerName = nullptr;
    LPWSTR pPrinterName = nullptr;
    LPWSTR pShareName = nullptr;
    LPWSTR pPortName = nullptr;
    LPWSTR pDriverName = nullptr;
    LPWSTR pComment = nullptr;
    LPWSTR pLocation = nullptr;
    LPDEVMODEW pDevMode = nullptr;
    LPWSTR pSepFile = nullptr;
    LPWSTR pPrintProcessor = nullptr;
    LPWSTR pDatatype = nullptr;
    LPWSTR pParameters = nullptr;
    void* pSecurityDescriptor = nullptr;
    DWORD Attributes = 0;
    DWORD Priority = 0;
    DWORD DefaultPriority = 0;
    DWORD StartTime = 0;
    DWORD UntilTime = 0;
    DWORD Status = 0;
    DWORD cJobs = 0;
    DWORD AveragePPM = 0;
};

// The short record names the printer first and the server second, the reverse of PRINTER_INFO_2W,
// so the two cannot be read through each other's layout.
struct PRINTER_INFO_4W {
    LPWSTR pPrinterName = nullptr;
    LPWSTR pServerName = nullptr;
    DWORD Attributes = 0;
};

struct JOB_INFO_1W {
    DWORD JobId = 0;
    LPWSTR pPrinterName = nullptr;
    LPWSTR pMachineName = nullptr;
    LPWSTR pUserName = nullptr;
    LPWSTR pDocument = nullptr;
    LPWSTR pDatatype = nullptr;
    LPWSTR pStatus = nullptr;
    DWORD Status = 0;
    DWORD Priority = 0;
    DWORD Position = 0;
    DWORD TotalPages = 0;
    DWORD PagesPrinted = 0;
    SYSTEMTIME Submitted{};
};

// Starts like JOB_INFO_1W but departs from it after pDocument, where pNotifyName comes before
// pDatatype.
struct JOB_INFO_2W {
    DWORD JobId = 0;
    LPWSTR pPrinterName = nullptr;
    LPWSTR pMachineName = nullptr;
    LPWSTR pUserName = nullptr;
    LPWSTR pDocument = nullptr;
    LPWSTR pNotifyName = nullptr;
    LPWSTR pDatatype = nullptr;
    LPWSTR pPrintProcessor = nullptr;
    LPWSTR pParameters = nullptr;
    LPWSTR pDriverName = nullptr;
    LPDEVMODEW pDevMode = nullptr;
    LPWSTR pStatus = nullptr;
    void* pSecurityDescriptor = nullptr;
    DWORD Status = 0;
    DWORD Priority = 0;
    DWORD Position = 0;
    DWORD StartTime = 0;
    DWORD UntilTime = 0;
    DWORD TotalPages = 0;
    DWORD Size = 0;
    SYSTEMTIME Submitted{};
    DWORD Time = 0;
    DWORD PagesPrinted = 0;
};

// Enumeration flags, attributes and states are three separate sets of bits: 0x4 is a connection in
// the first and the default printer in the second.
inline constexpr DWORD PRINTER_ENUM_DEFAULT = 0x00000001;
inline constexpr DWORD PRINTER_ENUM_LOCAL = 0x00000002;
inline constexpr DWORD PRINTER_ENUM_CONNECTIONS = 0x00000004;
inline constexpr DWORD PRINTER_ENUM_NAME = 0x00000008;
inline constexpr DWORD PRINTER_ENUM_ICON8 = 0x00800000;
inline constexpr DWORD PRINTER_ATTRIBUTE_DEFAULT = 0x00000004;
inline constexpr DWORD PRINTER_ATTRIBUTE_NETWORK = 0x00000010;
inline constexpr DWORD PRINTER_ATTRIBUTE_LOCAL = 0x00000040;
inline constexpr DWORD PRINTER_STATUS_PAUSED = 0x00000001;
inline constexpr DWORD PRINTER_STATUS_ERROR = 0x00000002;
inline constexpr DWORD PRINTER_STATUS_OFFLINE = 0x00000080;
inline constexpr DWORD PRINTER_STATUS_PRINTING = 0x00000400;

// Job states have their own values: printing is 0x10 for a job but 0x400 for a printer.
// PrinterDevice reports spooling after each finished page and printing when the document ends.
inline constexpr DWORD JOB_STATUS_PAUSED = 0x00000001;
inline constexpr DWORD JOB_STATUS_ERROR = 0x00000002;
inline constexpr DWORD JOB_STATUS_DELETING = 0x00000004;
inline constexpr DWORD JOB_STATUS_SPOOLING = 0x00000008;
inline constexpr DWORD JOB_STATUS_PRINTING = 0x00000010;
inline constexpr DWORD JOB_STATUS_OFFLINE = 0x00000020;
inline constexpr DWORD JOB_STATUS_PRINTED = 0x00000080;
inline constexpr DWORD JOB_STATUS_DELETED = 0x00000100;
inline constexpr DWORD JOB_STATUS_BLOCKED_DEVQ = 0x00000200;
inline constexpr DWORD JOB_STATUS_COMPLETE = 0x00001000;

inline constexpr DWORD PRINTER_ACCESS_USE = 0x00000008;

// Typed LONG to suit PrinterDevice::fail, which converts to DWORD for SetLastError.
inline constexpr LONG ERROR_INVALID_PRINTER_NAME = 1801;
inline constexpr LONG ERROR_INVALID_LEVEL = 124;
inline constexpr LONG ERROR_PRINT_CANCELLED = 63;
inline constexpr LONG ERROR_INVALID_PRINTER_STATE = 1906;
