/*
 * Turns error codes into message boxes by way of one table. ReportFileError looks up the code,
 * shows the box and returns the button; the caller then passes that button with the same code to
 * RetryAfterFileError. The second lookup is needed because an OK means something different
 * depending on the box it came from. Codes outside the table show nothing and never lead to a
 * retry.
 */
#include "app/Duve/files/FileErrorReport.h"

#include "platform/controls/ControlConstants.h"
#include "platform/framework/AfxMessageBox.h"

#include <array>
#include <cstdint>

namespace {

constexpr UINT kErrorOk = MB_ICONERROR | MB_OK;
constexpr UINT kErrorRetryCancel = MB_ICONERROR | MB_RETRYCANCEL;
constexpr UINT kErrorYesNoCancel = MB_ICONERROR | MB_YESNOCANCEL;
// The one style here with OK and Cancel. RetryAfterFileError recognises a question by these
// buttons, so giving them to a plain message would turn its OK into a retry.
constexpr UINT kWarningOkCancel = MB_ICONWARNING | MB_OKCANCEL;

// Builds the HRESULT form of a Win32 error, so 2 becomes 0x80070002 and 1392 becomes 0x80070570.
// The error has to fit in the low 16 bits, or it would spill into the facility bits.
constexpr HRESULT win32(std::uint32_t error)
{
    return static_cast<HRESULT>(0x80070000u | error);
}

// HRESULT is signed, and a constant such as 0x80030002 does not fit it without a cast; inside the
// braces of a Row that would be a narrowing error.
constexpr HRESULT code(std::uint32_t value)
{
    return static_cast<HRESULT>(value);
}

// One table entry: the exact code and the text and box it leads to.
struct Row {
    HRESULT code;
    FileErrorText error;
};

// Texts used by several rows are named once, so that the same failure reads the same whether
// storage, Win32 or another source reported it.
constexpr char kFileNotFound[] = "File not found.";
constexpr char kPathNotFound[] = "Path not found.";
constexpr char kAccessDenied[] = "Access denied";
constexpr char kNoMemory[] = "Not enough memory to process this command.";
constexpr char kWriteProtected[] = "The storage medium is write-protected.";
constexpr char kCannotSave[] = "Cannot save to specified device.";
constexpr char kCorrupt[] = "The file or directory is corrupt and unreadable.";
constexpr char kCannotRead[] = "Unable to read from specified drive.";
constexpr char kInUse[] = "This file is already being used by another application.";
// Asked with two sets of buttons: OK and Cancel for the storage code, Yes, No and Cancel for Win32
// errors 80 and 183. Both OK and Yes can therefore mean overwrite.
constexpr char kExists[] = "This file already exists. Do you want to overwrite it?";
constexpr char kDiskFull[] = "There is not enough disk space.";

// Storage codes (0x8003....), Win32 codes as HRESULTs, the tree file's and the converter's.
constexpr std::array kRows = {
    Row { code(0x80030002), { kFileNotFound, kErrorOk } },
    Row { win32(2), { kFileNotFound, kErrorOk } },
    Row { code(0x80040204), { kFileNotFound, kErrorOk } },
    Row { code(0x80030003), { kPathNotFound, kErrorOk } },
    Row { win32(3), { kPathNotFound, kErrorOk } },
    Row { code(0x80030005), { kAccessDenied, kErrorOk } },
    Row { win32(5), { kAccessDenied, kErrorOk } },
    Row { code(0x80040206), { kAccessDenied, kErrorOk } },
    Row { code(0x80030008), { kNoMemory, kErrorOk } },
    Row { win32(8), { kNoMemory, kErrorOk } },
    Row { win32(14), { kNoMemory, kErrorOk } },
    Row { win32(13), { "Invalid data", kErrorOk } },
    Row { win32(15), { "Drive not found.", kErrorOk } },
    Row { code(0x80030013), { kWriteProtected, kErrorRetryCancel } },
    Row { win32(19), { kWriteProtected, kErrorRetryCancel } },
    Row { win32(21), { "Device not ready.", kErrorRetryCancel } },
    Row { win32(23), { "Data error (cyclic redundancy check)", kErrorOk } },
    Row { code(0x8003001D), { kCannotSave, kErrorOk } },
    Row { win32(29), { kCannotSave, kErrorOk } },
    Row { code(0x80040203), { kCannotSave, kErrorOk } },
    Row { win32(1392), { kCorrupt, kErrorOk } },
    Row { code(0x80040201), { kCorrupt, kErrorOk } },
    Row { code(0x80040205), { kCorrupt, kErrorOk } },
    Row { code(0x80040209), { kCorrupt, kErrorOk } },
    Row { code(0x8003001E), { kCannotRead, kErrorOk } },
    Row { win32(30), { kCannotRead, kErrorOk } },
    Row { code(0x80040202), { kCannotRead, kErrorOk } },
    Row { win32(31), { "A device linked to the system is not operating properly.", kErrorOk } },
    Row { code(0x80030020), { kInUse, kErrorOk } },
    Row { code(0x80030021), { kInUse, kErrorOk } },
    Row { win32(32), { kInUse, kErrorOk } },
    Row { win32(33), { kInUse, kErrorOk } },
    Row { code(0x80040207), { kInUse, kErrorOk } },
    Row { code(0x80030050), { kExists, kWarningOkCancel } },
    Row { win32(80), { kExists, kErrorYesNoCancel } },
    Row { win32(183), { kExists, kErrorYesNoCancel } },
    Row { code(0x80030070), { kDiskFull, kErrorOk } },
    Row { win32(112), { kDiskFull, kErrorOk } },
    Row { win32(50), { "Incompatible file version.", kErrorOk } },
    Row { code(0x800300FD), { "Unknown error", kErrorOk } },
    Row { code(0xC0040418), { "Incompatible file type.", kErrorOk } },
    Row { code(0xC0040420), { "Maximum number of fibers exceeded.", kErrorOk } },
    Row { code(0xC0040421), { "Unable to save this file.", kErrorOk } },
    Row { code(0xC0040422), { "Unable to recall this file.", kErrorOk } },
    Row { code(0xC0040424), { "Unable to initialize the File Access Component (HiveFile.dll).  Reinstall the "
                              "application to make sure that the component is present and registered.",
                                MB_OK } },
};

} // namespace

// Compares the full code, so a bare Win32 error 2 finds nothing while 0x80070002 does. The
// returned text points to a string constant and stays valid after the call.
std::optional<FileErrorText> FileErrorTextOf(HRESULT error)
{
    for (const Row& row : kRows) {
        if (row.code == error)
            return row.error;
    }
    return std::nullopt;
}

int ReportFileError(HRESULT error, const std::string& fileName, const std::string& outcome)
{
    const auto known = FileErrorTextOf(error);
    if (!known)
        return -1;
    // The parts are separated by blank lines: the text, then the file's name, then the outcome if
    // there is one.
    std::string text = std::string(known->text) + "\r\n\r\nFile: " + fileName;
    if (!outcome.empty())
        text += "\r\n\r\n" + outcome;
    return AfxMessageBox(text.c_str(), known->style);
}

// The error must be the one the box was shown for, since its style decides how an OK is read.
bool RetryAfterFileError(HRESULT error, int answer)
{
    if (answer == IDYES || answer == IDRETRY)
        return true;
    const auto known = FileErrorTextOf(error);
    // MB_TYPEMASK strips the icon and leaves the buttons. The overwrite warning, 0x31, becomes 1,
    // which is MB_OKCANCEL, while a plain error, 0x10, becomes 0, so its OK is only an
    // acknowledgement.
    return answer == IDOK && known && (known->style & MB_TYPEMASK) == MB_OKCANCEL;
}
