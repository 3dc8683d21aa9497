/*
 * Each creator passes a new GDI brush to Attach and returns its result.
 */
#pragma once
// A brush owned by its wrapper.

#include "platform/framework/CGdiObject.h"

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // A constructor cannot return that result, so a caller who must know whether creation worked
    // uses the default constructor and CreateSolidBrush.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }

    bool CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    bool CreateHatchBrush(int hatch, COLORREF color) { return Attach(::CreateHatchBrush(hatch, color)); }
    bool CreatePatternBrush(HBITMAP bitmap) { return Attach(::CreatePatternBrush(bitmap)); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};
