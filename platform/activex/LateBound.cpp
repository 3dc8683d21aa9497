#include "platform/activex/LateBound.h"

#include "platform/com/ErrorInfo.h"

#include <algorithm>
#include <string>
#include <vector>

namespace late_bound {

namespace {

HRESULT dispidOf(IDispatch* target, std::u16string_view name, DISPID& dispid)
{
    if (!target)
        return E_POINTER;
    std::u16string text(name);
    LPOLESTR names[] = {text.data()};
    return target->GetIDsOfNames(IID_NULL, names, 1, 0, &dispid);
}

HRESULT invokeByName(IDispatch* target, std::u16string_view name, WORD flags, std::vector<VARIANT> reversed,
    VARIANT* result)
{
    DISPID dispid = DISPID_UNKNOWN;
    if (HRESULT hr = dispidOf(target, name, dispid); FAILED(hr))
        return hr;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
    if (flags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &named;
        params.cNamedArgs = 1;
    }
    if (result)
        VariantInit(result);
    EXCEPINFO exception{};
    UINT argError = 0;
    HRESULT hr = target->Invoke(dispid, IID_NULL, 0, flags, &params, result, &exception, &argError);
    if (hr == DISP_E_EXCEPTION && exception.scode != S_OK)
        hr = exception.scode;
    // The callee's error object travelled in the exception record; it becomes ours again.
    if (FAILED(hr) && (exception.bstrSource || exception.bstrDescription))
        SetErrorInfo(0,
            makeErrorInfo(GUID{}, {exception.bstrSource, SysStringLen(exception.bstrSource)},
                {exception.bstrDescription, SysStringLen(exception.bstrDescription)})
                .get());
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    return hr;
}

} // namespace

HRESULT Get(IDispatch* target, std::u16string_view name, VARIANT* result)
{
    if (!result)
        return E_POINTER;
    return invokeByName(target, name, DISPATCH_PROPERTYGET, {}, result);
}

HRESULT Put(IDispatch* target, std::u16string_view name, const VARIANT& value)
{
    return invokeByName(target, name, DISPATCH_PROPERTYPUT, {value}, nullptr);
}

HRESULT PutById(IDispatch* target, DISPID dispid, VARIANT value)
{
    if (!target)
        return E_POINTER;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&value, &named, 1, 1};
    const WORD flags = value.vt == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    return target->Invoke(dispid, IID_NULL, 0, flags, &params, nullptr, nullptr, nullptr);
}

HRESULT Call(IDispatch* target, std::u16string_view name, std::initializer_list<VARIANT> args, VARIANT* result)
{
    std::vector<VARIANT> reversed(args.begin(), args.end());
    std::reverse(reversed.begin(), reversed.end());
    return invokeByName(target, name, DISPATCH_METHOD, std::move(reversed), result);
}

} // namespace late_bound
