#pragma once
// Handles and message values as the owner callbacks see them: 32-bit numbers. A value the owner
// leaves alone keeps its full width, so pointers in lParam survive the round trip.

#include "platform/com/Bstr.h"
#include "platform/com/Variant.h"
#include "platform/win/WinTypes.h"

#include <string>

namespace xbasekit {

inline HWND WindowOf(LONG handle) { return reinterpret_cast<HWND>(static_cast<LONG_PTR>(handle)); }
inline LONG HandleOf(HWND window) { return static_cast<LONG>(reinterpret_cast<LONG_PTR>(window)); }

class NarrowValue {
public:
    explicit NarrowValue(LONG_PTR value) : m_full(value), m_seen(static_cast<LONG>(value)) {}
    LONG* ref() { return &m_seen; }
    LONG seen() const { return m_seen; }
    LONG_PTR value() const { return m_seen == static_cast<LONG>(m_full) ? m_full : m_seen; }

private:
    LONG_PTR m_full;
    LONG m_seen;
};

// An optional argument the caller left out.
inline bool IsOmitted(const VARIANT* value)
{
    return !value || value->vt == VT_EMPTY || (value->vt == VT_ERROR && value->scode == DISP_E_PARAMNOTFOUND);
}

inline std::u16string TextOf(BSTR value)
{
    return value ? std::u16string(value, SysStringLen(value)) : std::u16string();
}

inline HRESULT TextOut(const std::u16string& text, BSTR* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    return S_OK;
}

} // namespace xbasekit
