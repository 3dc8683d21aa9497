#pragma once
// What the "About" dialog tells of the bound instrument: the platform's name for it, and the
// module's serial number, firmware version and identifier.

#include "platform/framework/CString.h"

struct IUnknown;

struct AboutTexts {
    CString title;
    CString serialNumber;
    CString firmwareVersion;
    CString moduleIdentifier;
};

// `title` unless the instrument names itself; each text the instrument does not give stays empty.
AboutTexts ReadAboutTexts(IUnknown* instrument, const CString& title);
