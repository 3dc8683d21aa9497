#pragma once
// Handles and message values as the owner callbacks see them: 32-bit numbers. A value the owner
// leaves alone keeps its full width, so pointers in lParam survive the round trip.

#include "platform/win/WinTypes.h"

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

} // namespace xbasekit
