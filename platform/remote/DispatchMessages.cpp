/*
 * Puts the parts of an IDispatch call into wire bytes and takes them back out. Each reader takes
 * the fields in the order its writer put them, so the two must change together. A reader that
 * stops halfway leaves the values already taken in its output, which the caller then clears.
 */
#include "platform/remote/DispatchMessages.h"

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"

namespace remote {

namespace {

// More arguments than any member declares: the rest of a frame is refused.
constexpr std::uint32_t kMaxArguments = 64;

} // namespace

HRESULT writeArguments(WireWriter& out, const DISPPARAMS* params)
{
    const UINT count = params ? params->cArgs : 0;
    const UINT named = params ? params->cNamedArgs : 0;
    if (count > kMaxArguments || (count && !params->rgvarg))
        return E_INVALIDARG;
    // A put's single named value travels as an ordinary argument; its DISPID_PROPERTYPUT mark is
    // not written.
    if (named > 1 || (named == 1 && params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
        return DISP_E_NONAMEDARGS;
    out.u32(count);
    for (UINT i = 0; i < count; ++i) {
        const HRESULT hr = out.variant(params->rgvarg[i]);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

bool readArguments(WireReader& in, std::vector<VARIANT>& arguments)
{
    std::uint32_t count = 0;
    // The count is checked before the resize, so a corrupt one cannot ask for a huge vector: 64
    // passes, 65 is refused.
    if (!in.u32(count) || count > kMaxArguments)
        return false;
    arguments.resize(count);
    // All are made empty before any is read: if the second of three fails, the third can still be
    // cleared.
    for (VARIANT& argument : arguments)
        VariantInit(&argument);
    for (VARIANT& argument : arguments) {
        if (!in.variant(argument))
            return false;
    }
    return true;
}

void clearArguments(std::vector<VARIANT>& arguments)
{
    for (VARIANT& argument : arguments)
        VariantClear(&argument);
    arguments.clear();
}

void writeException(WireWriter& out, EXCEPINFO& exception)
{
    // The filler is a function of this process, so it runs before the fields are written; nulling
    // it keeps it from running twice.
    if (exception.pfnDeferredFillIn) {
        exception.pfnDeferredFillIn(&exception);
        exception.pfnDeferredFillIn = nullptr;
    }
    out.i32(exception.scode);
    out.u16(exception.wCode);
    out.bstr(exception.bstrSource);
    out.bstr(exception.bstrDescription);
    out.bstr(exception.bstrHelpFile);
    out.u32(exception.dwHelpContext);
}

bool readException(WireReader& in, EXCEPINFO& exception)
{
    exception = EXCEPINFO {};
    std::int32_t scode = 0;
    std::uint32_t context = 0;
    const bool good = in.i32(scode) && in.u16(exception.wCode) && in.bstr(exception.bstrSource)
        && in.bstr(exception.bstrDescription) && in.bstr(exception.bstrHelpFile) && in.u32(context);
    exception.scode = scode;
    exception.dwHelpContext = context;
    return good;
}

void clearException(EXCEPINFO& exception)
{
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    exception = EXCEPINFO {};
}

} // namespace remote
