#pragma once
// CGetObjectHelper: binds a moniker's display name for clients that cannot call the system's
// object binding themselves.

#include "instrument/InstrumentOrca/InstrumentInterfaces.h"
#include "platform/com/ComObject.h"
#include "platform/dispatch/DispatchImpl.h"

namespace instrument_orca {

class CGetObjectHelper : public ObjectRoot, public DispatchImpl<IGetObjectHelper>, public ISupportErrorInfo {
public:
    using Interfaces = InterfaceList<IGetObjectHelper, Entry<IDispatch, IGetObjectHelper>, ISupportErrorInfo>;

    HRESULT GetObject(BSTR MonikerString, IDispatch** Object) override;
    HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;
};

} // namespace instrument_orca
