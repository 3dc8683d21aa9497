#pragma once
// Printing with the Win32 names: printer device contexts (CreateDC with a printer's name,
// CreateIC), documents and pages, and the spooler's printers and jobs. The drawing calls and
// GetDeviceCaps work on printer contexts as on any other; a page is drawn between StartPage and
// EndPage. Printers are the built-in PDF printer (the default unless the settings name another)
// and those of the CUPS server when one answers.

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/PrinterTypes.h"
#include "platform/win/WinApi.h"

// Also CreateDCW with a printer's name (any driver name but "DISPLAY"). A name no printer has
// gives null and ERROR_INVALID_PRINTER_NAME.
HDC CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* devMode);
int StartDocW(HDC hdc, const DOCINFOW* info);
int StartPage(HDC hdc);
int EndPage(HDC hdc);
int EndDoc(HDC hdc);
// Drops the document: nothing of it is printed or written.
int AbortDoc(HDC hdc);
// Accepted and never called: pages are handed over whole, so there is nothing to interrupt.
int SetAbortProc(HDC hdc, ABORTPROC proc);

// Levels 1, 2 and 4. The printer's name is ignored: every printer is local.
BOOL EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned);
BOOL OpenPrinterW(LPCWSTR name, HANDLE* printer, const PRINTER_DEFAULTSW* defaults);
BOOL ClosePrinter(HANDLE printer);
// Levels 1, 2 and 4.
BOOL GetPrinterW(HANDLE printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed);
// Levels 1 and 2.
BOOL EnumJobsW(HANDLE printer, DWORD firstJob, DWORD count, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
               DWORD* returned);
// Without DM_OUT_BUFFER, the size of a device mode; with it, the printer's defaults, merged with
// `in` under DM_IN_BUFFER, copied to `out`. There is no printer-specific prompt: DM_IN_PROMPT
// answers IDOK.
LONG DocumentPropertiesW(HWND hwnd, HANDLE printer, LPCWSTR device, DEVMODEW* out, const DEVMODEW* in, DWORD mode);
BOOL GetDefaultPrinterW(LPWSTR buffer, DWORD* size);

// A printer's papers (codes, names of 64 characters, sizes in tenths of a millimetre), trays
// (DMBIN_AUTO, "Automatically Select"), orientation (90), copies (1), resolutions and the like;
// -1 for a name no printer has, or a capability not kept. The port and device mode are not used.
int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output, const DEVMODEW* devMode);
// Printer escapes: QUERYESCSUPPORT, GETPHYSPAGESIZE, GETPRINTINGOFFSET, GETSCALINGFACTOR,
// SETCOPYCOUNT (one copy), STARTDOC, ENDDOC and ABORTDOC. Others (PASSTHROUGH: there is no raw
// channel to a printer) and any escape on a context that is not a printer's answer 0.
int Escape(HDC hdc, int escape, int inputSize, LPCSTR input, LPVOID output);
// The system profile's "windows" section: "device" is the default printer as "name,winspool,port";
// a null key lists the keys. Anything else answers the fallback.
DWORD GetProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR fallback, LPWSTR buffer, DWORD size);
DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR fallback, LPSTR buffer, DWORD size);
BOOL SetDefaultPrinterW(LPCWSTR name);

inline HDC CreateIC(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* devMode)
{
    return CreateICW(driver, device, output, devMode);
}
inline int StartDoc(HDC hdc, const DOCINFOW* info) { return StartDocW(hdc, info); }
inline int DeviceCapabilities(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output, const DEVMODEW* devMode)
{
    return DeviceCapabilitiesW(device, port, capability, output, devMode);
}
inline BOOL OpenPrinter(LPCWSTR name, HANDLE* printer, const PRINTER_DEFAULTSW* defaults)
{
    return OpenPrinterW(name, printer, defaults);
}
inline BOOL EnumJobs(HANDLE printer, DWORD firstJob, DWORD count, DWORD level, BYTE* buffer, DWORD size,
                     DWORD* needed, DWORD* returned)
{
    return EnumJobsW(printer, firstJob, count, level, buffer, size, needed, returned);
}
inline BOOL GetPrinter(HANDLE printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed)
{
    return GetPrinterW(printer, level, buffer, size, needed);
}
inline LONG DocumentProperties(HWND hwnd, HANDLE printer, LPCWSTR device, DEVMODEW* out, const DEVMODEW* in,
                               DWORD mode)
{
    return DocumentPropertiesW(hwnd, printer, device, out, in, mode);
}

namespace gdi {

// CreateDCW's and CreateICW's printer half.
HDC createPrinterDc(LPCWSTR driver, LPCWSTR device, const void* devMode, bool informationOnly);

} // namespace gdi
