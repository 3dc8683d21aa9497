#pragma once
// BSTR: length-prefixed UTF-16 (char16_t) strings. A null BSTR and an empty one are different
// values; both have length 0. Strings may hold embedded NULs.

#include "platform/com/Types.h"
#include "platform/com/Utf8.h"

#include <string>
#include <string_view>
#include <utility>

BSTR SysAllocString(LPCOLESTR text);
BSTR SysAllocStringLen(LPCOLESTR text, UINT length);
BSTR SysAllocStringByteLen(const char* bytes, UINT byteLength);
INT SysReAllocString(BSTR* target, LPCOLESTR text);
INT SysReAllocStringLen(BSTR* target, LPCOLESTR text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);
// A copy of source with its embedded NULs, null for null; E_OUTOFMEMORY when none could be made.
HRESULT copyBstr(BSTR source, BSTR* target);

// UTF-8 at the edges (files, logs, Qt, the terminal); UTF-16 inside interfaces.
inline std::string toUtf8(BSTR text) { return utf16ToUtf8(std::u16string_view(text ? text : u"", SysStringLen(text))); }

// Owning BSTR. Keeps the null/empty distinction of the wrapped value.
class Bstr {
public:
    Bstr() = default;
    Bstr(std::nullptr_t) { }
    Bstr(LPCOLESTR text) : m_s(SysAllocString(text)) { }
    Bstr(std::u16string_view text) : m_s(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) { }
    static Bstr fromUtf8(std::string_view text) { return Bstr(std::u16string_view(utf8ToUtf16(text))); }
    Bstr(const Bstr& other) { copyBstr(other.m_s, &m_s); }
    Bstr(Bstr&& other) noexcept : m_s(std::exchange(other.m_s, nullptr)) { }
    ~Bstr() { SysFreeString(m_s); }
    Bstr& operator=(Bstr other) noexcept
    {
        std::swap(m_s, other.m_s);
        return *this;
    }

    // Takes ownership of a BSTR allocated elsewhere.
    static Bstr attach(BSTR s)
    {
        Bstr b;
        b.m_s = s;
        return b;
    }
    BSTR detach() { return std::exchange(m_s, nullptr); }
    BSTR copy() const { return Bstr(*this).detach(); }
    BSTR get() const { return m_s; }
    BSTR* put()
    {
        SysFreeString(std::exchange(m_s, nullptr));
        return &m_s;
    }
    operator BSTR() const { return m_s; }

    bool isNull() const { return m_s == nullptr; }
    UINT length() const { return SysStringLen(m_s); }
    std::u16string_view view() const { return m_s ? std::u16string_view(m_s, length()) : std::u16string_view(); }
    std::string utf8() const { return utf16ToUtf8(view()); }

    friend bool operator==(const Bstr& a, const Bstr& b) { return a.isNull() == b.isNull() && a.view() == b.view(); }

private:
    BSTR m_s = nullptr;
};
