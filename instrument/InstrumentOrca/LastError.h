#pragma once
// The last error the instrument reported to its clients (m_LastError): seven VARIANTs, Source,
// Number, Description, HelpFile, HelpContext, Interface and AdditionalInfo, written before each
// Error event and read once by the dispatch property Error.

#include "instrument/InstrumentOrca/SafeArrayAccessor.h"
#include "platform/com/Bstr.h"

namespace instrument_orca {

struct LastErrorRecord {
    Bstr additionalInfo;
    Bstr source;
    LONG number = 0;
    Bstr description;
    Bstr helpFile;
    LONG helpContext = 0;
    Bstr interfaceText;
};

class LastError {
public:
    // Makes the array seven elements long (created with lower bound 0, else resized keeping its
    // lower bound) and fills it.
    void store(const LastErrorRecord& record);
    // The array itself, for the caller to own; an empty one when none is held.
    SAFEARRAY* take();
    void clear() { m_array.destroy(); }
    bool empty() const { return m_array.empty(); }

private:
    CSafeArrayAccessor m_array;
};

} // namespace instrument_orca
