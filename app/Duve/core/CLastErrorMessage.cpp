/*
 * Turns the calling thread's last system error into a localised message, caption and box style.
 * Report reads the code, TextFor maps it to string ids through a fixed table, and text loads those
 * ids with an English wording alongside. The chosen texts, style and code stay in the object after
 * the call, whether or not a box was shown.
 */
#include "app/Duve/core/CLastErrorMessage.h"

#include "app/Duve/core/ProgramStrings.h"
#include "platform/com/LastError.h"
#include "ruro/Ruro/CMultlangMessageBox.h"

#include <cstdio>

namespace {

constexpr UINT kError = 10053;
constexpr UINT kWarning = 10054;
constexpr UINT kStop = 0x10;
constexpr UINT kStopRetry = 0x15;

// One system error code with the string ids and box style to show for it; several codes may share
// a text, as 8 and 14 do.
struct ErrorEntry {
    DWORD code;
    CLastErrorMessage::Text text;
};

// Searched from the top, so the first match wins. A new message id also needs its wording in
// englishOf, which otherwise yields an empty text.
constexpr ErrorEntry kTable[] = {
    {0, {10004, 0, 0x40}},
    {2, {10005, kError, kStop}},
    {3, {10006, kError, kStop}},
    {5, {10007, kError, kStop}},
    {8, {10008, kError, kStop}},
    {14, {10008, kError, kStop}},
    {13, {10009, kError, kStop}},
    {15, {10010, kError, kStop}},
    {19, {10011, kError, kStopRetry}},
    {21, {10012, kError, kStopRetry}},
    {87, {10012, kError, kStopRetry}},
    {23, {10013, kError, kStop}},
    {29, {10014, kError, kStop}},
    {30, {10016, kError, kStop}},
    {31, {10017, kError, kStop}},
    {32, {10018, kError, kStop}},
    {33, {10018, kError, kStop}},
    {50, {10022, kError, kStop}},
    {0x20000002, {10022, kError, kStop}},
    {80, {10019, kWarning, 0x31}},
    {183, {10019, kWarning, 0x31}},
    {112, {10020, kError, kStop}},
    {206, {10080, kError, kStop}},
    {1392, {10015, kError, kStop}},
    {0x20000001, {10021, kError, kStop}},
    {0x20000003, {10023, kError, kStop}},
};

const char* englishOf(UINT id)
{
    switch (id) {
    case 10004: return "The operation was successfully completed.";
    case 10005: return "File not found.";
    case 10006: return "Path not found.";
    case 10007: return "Access denied";
    case 10008: return "Not enough memory to process this command.";
    case 10009: return "Invalid data";
    case 10010: return "Drive not found.";
    case 10011: return "The storage medium is write-protected.";
    case 10012: return "Device not ready.";
    case 10013: return "Data error (cyclic redundancy check)";
    case 10014: return "Cannot save to specified device.";
    case 10015: return "The file or directory is corrupt and unreadable.";
    case 10016: return "Unable to read from specified drive.";
    case 10017: return "A device linked to the system is not operating properly.";
    case 10018: return "This file is already being used by another application.";
    case 10019: return "This file already exists. Do you want to overwrite it?";
    case 10020: return "There is not enough disk space.";
    case 10021: return "Incompatible file type.";
    case 10022: return "Incompatible file version.";
    case 10023: return "Maximum number of fibers exceeded.";
    case 10024: return "Unknown error";
    case 10053: return "Error";
    case 10054: return "Warning";
    case 10080: return "Unable to load file. Path and/or filename is too long.";
    default: return "";
    }
}

CString text(UINT id) { return CString(ProgramString(id, englishOf(id))); }

} // namespace

CLastErrorMessage::Text CLastErrorMessage::TextFor(DWORD code)
{
    for (const ErrorEntry& entry : kTable)
        if (entry.code == code)
            return entry.text;
    // Message 0 tells Report to compose the text from the number; the code 1234, which the table
    // lacks, becomes "1234 : Unknown error".
    return {0, kError, kStop};
}

DWORD CLastErrorMessage::Report()
{
    // Read before anything else, because later system calls can overwrite the thread's last error.
    m_nCode = GetLastError();
    const Text chosen = TextFor(m_nCode);
    if (chosen.message == 0) {
        char prefix[32];
        // The code prints as signed: 0x80070005 appears as -2147024891. The longest prefix takes
        // 14 characters and fits the buffer.
        std::snprintf(prefix, sizeof prefix, "%d : ", static_cast<int>(m_nCode));
        m_strMessage = CString(prefix) + text(10024);
    } else {
        m_strMessage = text(chosen.message);
    }
    // Code 0 has no caption id, so the caption of the previous report stays.
    if (chosen.caption != 0)
        m_strCaption = text(chosen.caption);
    m_nStyle = chosen.style;
    // The result when no box is shown; DoModal replaces it otherwise.
    m_nResult = 1;
    if (m_bShow) {
        // Taken before the box opens and restored after it closes; null when no window of this
        // thread had the focus.
        HWND focus = ::GetFocus();
        CMultlangMessageBox box(m_strMessage, m_strCaption, m_nStyle, 0, m_pFont, nullptr);
        m_nResult = box.DoModal(nullptr);
        if (focus)
            ::SetFocus(focus);
    }
    return m_nCode;
}
