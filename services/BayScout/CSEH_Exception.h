#pragma once
// A structured exception of the operating system (on this platform, a fault signal) as a
// framework exception: its code, and a message that names it.

#include "services/BayScout/CBaseException.h"

namespace ReraError {

class CSEH_Exception : public CBaseException {
public:
    // The message is "Win32 SEH exception." followed by the code's text; when composing it fails,
    // the object keeps what was built and is marked incomplete.
    explicit CSEH_Exception(DWORD code);

    DWORD Code() const { return m_Code; }

private:
    DWORD m_Code = 0;
};

// The text appended for a code; every text begins with a tab and a blank.
const char* StructuredExceptionText(DWORD code);

} // namespace ReraError
