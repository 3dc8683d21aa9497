#pragma once
// The error object (IErrorInfo + ICreateErrorInfo) and the thread's current error object.

#include "platform/com/ComObject.h"
#include "platform/com/Interfaces.h"

class ErrorInfo : public ObjectRoot, public IErrorInfo, public ICreateErrorInfo {
public:
    using Interfaces = InterfaceList<IErrorInfo, ICreateErrorInfo>;

    HRESULT GetGUID(GUID* guid) override;
    HRESULT GetSource(BSTR* source) override;
    HRESULT GetDescription(BSTR* description) override;
    HRESULT GetHelpFile(BSTR* helpFile) override;
    HRESULT GetHelpContext(DWORD* helpContext) override;

    HRESULT SetGUID(REFGUID guid) override;
    HRESULT SetSource(LPOLESTR source) override;
    HRESULT SetDescription(LPOLESTR description) override;
    HRESULT SetHelpFile(LPOLESTR helpFile) override;
    HRESULT SetHelpContext(DWORD helpContext) override;

private:
    HRESULT copyOut(const Bstr& value, BSTR* out);

    GUID m_guid;
    Bstr m_source;
    Bstr m_description;
    Bstr m_helpFile;
    DWORD m_helpContext = 0;
};

HRESULT CreateErrorInfo(ICreateErrorInfo** errorInfo);
// The calling thread's error object; reserved must be 0. Get hands it over and clears it,
// answering S_FALSE (and null) when there is none.
HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* errorInfo);
HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** errorInfo);

// Builds an error object from UTF-16 texts (empty texts stay unset).
ComPtr<IErrorInfo> makeErrorInfo(REFGUID guid, std::u16string_view source, std::u16string_view description);
