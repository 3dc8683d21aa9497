/*
 * Binds a moniker's display name through CoGetObject and hands back the object's IDispatch; a
 * failure is thrown inside the method, then caught and reported as an HRESULT under this class and
 * interface.
 */
#include "instrument/InstrumentOrca/GetObjectHelper.h"

#include "instrument/InstrumentOrca/InstrumentErrors.h"
#include "platform/com/ErrorInfo.h"
#include "platform/moniker/MonikerApi.h"

namespace instrument_orca {

HRESULT CGetObjectHelper::GetObject(BSTR MonikerString, IDispatch** Object)
{
    try {
        if (!Object)
            raiseError(E_POINTER);
        *Object = nullptr;
        // A null BSTR counts as an empty string by COM convention, so it is passed on as empty
        // text.
        const HRESULT hr = CoGetObject(MonikerString ? MonikerString : u"", nullptr, IID_IDispatch,
            reinterpret_cast<void**>(Object));
        if (SUCCEEDED(hr))
            return S_OK;
        // GetErrorInfo hands over the thread's error object and clears it, so it is read once,
        // straight after the failure.
        ComPtr<IErrorInfo> info;
        if (GetErrorInfo(0, info.put()) == S_OK && info)
            throw ComError(hr, info);
        // Without an error object of its own, the failure names the display name as its source.
        throw ComError(hr, makeErrorInfo(IID_IClassFactory, Bstr(MonikerString).view(),
                               utf8ToUtf16(systemErrorText(hr))));
    } catch (const ComError& error) {
        return reportComError(CLSID_GetObjectHelper, IGetObjectHelper::iid, error);
    } catch (...) {
        return reportError(CLSID_GetObjectHelper, IGetObjectHelper::iid, E_UNEXPECTED);
    }
}

HRESULT CGetObjectHelper::InterfaceSupportsErrorInfo(REFIID riid)
{
    return riid == IGetObjectHelper::iid ? S_OK : S_FALSE;
}

} // namespace instrument_orca
