// The printing members of CDC.

#include "platform/framework/CDC.h"

#include "platform/com/Bstr.h"
#include "platform/gdi/PrinterApi.h"

#include <optional>
#include <string>

namespace {

// Keeps null apart from empty: null gives nullopt, which pointer() turns back into null, while ""
// gives an empty string with a valid address.
std::optional<std::u16string> wide(LPCTSTR text)
{
    if (!text)
        return std::nullopt;
    return utf8ToUtf16(text);
}

// The result points into the optional's own string, so callers hold that optional in a named local
// until the API call has returned.
const char16_t* pointer(const std::optional<std::u16string>& text)
{
    return text ? text->c_str() : nullptr;
}

} // namespace

bool CDC::CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* devMode)
{
    auto d = wide(driver);
    auto n = wide(device);
    auto o = wide(output);
    return Attach(::CreateDCW(pointer(d), pointer(n), pointer(o), devMode));
}

bool CDC::CreateIC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const void* devMode)
{
    auto d = wide(driver);
    auto n = wide(device);
    auto o = wide(output);
    return Attach(::CreateICW(pointer(d), pointer(n), pointer(o), static_cast<const DEVMODEW*>(devMode)));
}

int CDC::StartDoc(const DOCINFOW* info)
{
    return ::StartDocW(m_hDC, info);
}

int CDC::StartDoc(LPCTSTR documentName)
{
    auto name = wide(documentName);
    DOCINFOW info;
    // name outlives the StartDocW call below, which reads the text through this pointer; a null
    // documentName leaves the field null.
    info.lpszDocName = pointer(name);
    return ::StartDocW(m_hDC, &info);
}

int CDC::StartPage()
{
    return ::StartPage(m_hDC);
}

int CDC::EndPage()
{
    return ::EndPage(m_hDC);
}

int CDC::EndDoc()
{
    return ::EndDoc(m_hDC);
}

int CDC::AbortDoc()
{
    return ::AbortDoc(m_hDC);
}
