/*
 * Carries a failure from the place it is raised to the thread's error object and back. The
 * throwing helpers build a ComError, with an error object where one is to be had; reportError and
 * reportComError set the thread's error object and return the code. Source names come from
 * errorSourceName, through one process-wide lookup guarded by a mutex.
 */
#include "platform/com/ComError.h"

#include "platform/com/ErrorInfo.h"

#include <cstdio>
#include <mutex>

namespace {

std::string describe(HRESULT code, IErrorInfo* errorInfo)
{
    char prefix[16];
    // The prefix takes 12 characters and the NUL, whatever the code, so it fits the 16 bytes.
    std::snprintf(prefix, sizeof prefix, "0x%08X: ", static_cast<unsigned>(code));
    if (errorInfo) {
        Bstr description;
        if (SUCCEEDED(errorInfo->GetDescription(description.put())) && description.length() > 0)
            return prefix + description.utf8();
    }
    return prefix + systemErrorText(code);
}

std::mutex& lookupMutex()
{
    // Created on first use, so a static initialiser elsewhere may already install a lookup.
    static std::mutex mutex;
    return mutex;
}

ProgIdLookup& progIdLookup()
{
    static ProgIdLookup lookup;
    return lookup;
}

bool isEmpty(BSTR text)
{
    return SysStringLen(text) == 0;
}

} // namespace

// The text is built from the members, since the parameter has been moved from by then; this relies
// on m_what being declared after m_code and m_errorInfo.
ComError::ComError(HRESULT code, ComPtr<IErrorInfo> errorInfo)
    : m_code(code), m_errorInfo(std::move(errorInfo)), m_what(describe(m_code, m_errorInfo.get()))
{
}

void setProgIdLookup(ProgIdLookup lookup)
{
    std::lock_guard lock(lookupMutex());
    progIdLookup() = std::move(lookup);
}

std::u16string errorSourceName(REFCLSID clsid)
{
    ProgIdLookup lookup;
    {
        // Only the copy is made under the lock. The lookup runs after it is released, so it may
        // take locks of its own or call setProgIdLookup without deadlock.
        std::lock_guard lock(lookupMutex());
        lookup = progIdLookup();
    }
    if (lookup) {
        if (auto progId = lookup(clsid))
            return *progId;
    }
    return guidToWide(clsid);
}

void throwErrorWithInserts(const MessageTable* table, HRESULT code, MessageInserts inserts)
{
    auto text = messageText(table, code, inserts);
    if (!text)
        throw ComError(code);
    // The empty source is what reportComError later recognises and fills in, together with the
    // interface.
    throw ComError(code, makeErrorInfo(GUID_NULL, {}, utf8ToUtf16(*text)));
}

HRESULT reportError(const ErrorSource& source, REFIID iid, HRESULT code, MessageInserts inserts)
{
    try {
        auto text = messageText(source.messages, code, inserts);
        if (text)
            SetErrorInfo(0, makeErrorInfo(iid, errorSourceName(source.clsid), utf8ToUtf16(*text)));
    } catch (...) {
        // Reporting runs inside exception handlers: a failure to describe the error keeps the code.
    }
    return code;
}

HRESULT reportComError(const ErrorSource& source, REFIID iid, const ComError& error)
{
    try {
        IErrorInfo* errorInfo = error.errorInfo();
        if (!errorInfo) {
            SetErrorInfo(0, makeErrorInfo(iid, errorSourceName(source.clsid), utf8ToUtf16(systemErrorText(error.code()))));
            return error.code();
        }
        auto writer = comQuery<ICreateErrorInfo>(errorInfo);
        Bstr text;
        // Source and interface are filled in together, and only when the source is empty: an error
        // that already names its origin keeps both.
        if (writer && SUCCEEDED(errorInfo->GetSource(text.put())) && isEmpty(text)) {
            writer->SetSource(Bstr(errorSourceName(source.clsid)));
            writer->SetGUID(iid);
        }
        if (writer && SUCCEEDED(errorInfo->GetDescription(text.put())) && isEmpty(text))
            writer->SetDescription(Bstr::fromUtf8(systemErrorText(error.code())));
        SetErrorInfo(0, errorInfo);
    } catch (...) {
        // As in reportError: the code is what the caller must get.
    }
    return error.code();
}

void throwIfFailed(HRESULT hr, IUnknown* object, REFIID iid)
{
    if (SUCCEEDED(hr))
        return;
    // Without this check, an error object left by some earlier, unrelated call could be attached
    // to this failure.
    auto support = comQuery<ISupportErrorInfo>(object);
    if (!support || support->InterfaceSupportsErrorInfo(iid) != S_OK)
        throw ComError(hr);
    ComPtr<IErrorInfo> errorInfo;
    GetErrorInfo(0, errorInfo.put());
    throw ComError(hr, std::move(errorInfo));
}

void throwIfFailed(HRESULT hr)
{
    if (FAILED(hr))
        throw ComError(hr);
}

void throwIfFailedWithErrorInfo(HRESULT hr)
{
    if (SUCCEEDED(hr))
        return;
    ComPtr<IErrorInfo> errorInfo;
    GetErrorInfo(0, errorInfo.put());
    throw ComError(hr, std::move(errorInfo));
}

void throwCreationError(REFCLSID clsid, HRESULT code)
{
    ComPtr<IErrorInfo> errorInfo;
    // Compared with S_OK and not tested by SUCCEEDED, because GetErrorInfo answers S_FALSE, also a
    // success code, when there is no error object.
    if (GetErrorInfo(0, errorInfo.put()) == S_OK)
        throw ComError(code, std::move(errorInfo));
    auto text = messageText(nullptr, code);
    throw ComError(code, makeErrorInfo(IID_IClassFactory, errorSourceName(clsid), text ? utf8ToUtf16(*text) : u""));
}
