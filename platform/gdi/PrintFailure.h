#pragma once
// Why the last document of this process that could not be written or handed over failed: where
// it was going (a file, or a printer's name) and the Windows error code, with the printer's own
// words when it gave some. The print libraries pass on only that the printer failed; a program
// that prints a job reads the reason here to say what happened to its output.

#include "platform/com/Types.h"

#include <optional>
#include <string>

struct PrintFailure {
    std::u16string m_output;
    DWORD m_error = 0;
    std::string m_reason; // empty: the error code's text says it

    // The printer's words, else the system's text of the code.
    std::string text() const;
};

// Keeps the failure and sets it as the thread's last error; false, for the back ends to return.
bool ReportPrintFailure(PrintFailure failure);
std::optional<PrintFailure> LastPrintFailure();
