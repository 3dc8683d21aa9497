#include "app/Duve/frame/BindInstrumentMoniker.h"

#include "platform/com/Bstr.h"
#include "platform/com/ErrorInfo.h"
#include "platform/moniker/MonikerApi.h"

#include <string>

HRESULT BindInstrumentMoniker(std::u16string_view displayName, void* bindOptions, REFIID iid, void** result)
{
    const std::u16string name(displayName);
    const HRESULT hr = CoGetObject(name.c_str(), bindOptions, iid, result);
    if (SUCCEEDED(hr))
        return hr;
    ComPtr<IErrorInfo> errorInfo;
    if (GetErrorInfo(0, errorInfo.put()) == S_OK)
        throw ComError(hr, std::move(errorInfo));
    auto text = messageText(nullptr, hr).value_or("");
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (text.size() > 1 && text.back() == '\r')
        text.pop_back();
    throw ComError(hr, makeErrorInfo(IID_IClassFactory, name, utf8ToUtf16(text)));
}
