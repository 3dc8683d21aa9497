/*
 * Passes an error's texts through the thread's error object: one function stores them beside the
 * code it returns, the other takes them out.
 */
#include "platform/activex/RaiseError.h"

#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"

HRESULT RaiseError(HRESULT code, std::u16string_view source, std::u16string_view description)
{
    SetErrorInfo(0, makeErrorInfo(GUID{}, source, description).get());
    return code;
}

ErrorText TakeErrorText()
{
    ComPtr<IErrorInfo> info;
    // With no error object GetErrorInfo answers S_FALSE, a success code, hence the comparison with
    // S_OK.
    if (GetErrorInfo(0, info.put()) != S_OK || !info)
        return {};
    Bstr source;
    Bstr description;
    info->GetSource(source.put());
    info->GetDescription(description.put());
    return {std::u16string(source.view()), std::u16string(description.view())};
}
