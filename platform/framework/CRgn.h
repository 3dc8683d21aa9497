/*
 * Creates regions through the window layer and hands each new handle to Attach, whose result tells
 * the caller whether it worked. The HRGN conversion then passes the held handle to the combining
 * and query calls.
 */
#pragma once
// A region owned by its wrapper.

#include "platform/framework/CGdiObject.h"

class CRgn : public CGdiObject {
public:
    bool CreateRectRgn(int left, int top, int right, int bottom)
    {
        return Attach(::CreateRectRgn(left, top, right, bottom));
    }
    bool CreateRectRgnIndirect(const RECT* rect) { return Attach(::CreateRectRgnIndirect(rect)); }
    bool CreateEllipticRgn(int left, int top, int right, int bottom)
    {
        return Attach(::CreateEllipticRgn(left, top, right, bottom));
    }
    bool CreatePolygonRgn(const POINT* points, int count, int fillMode)
    {
        return Attach(::CreatePolygonRgn(points, count, fillMode));
    }
    // The result goes into the region this object already holds, so create one first. A null
    // source is passed on as a null handle, for modes that use only one.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode)
    {
        return ::CombineRgn(*this, a ? static_cast<HRGN>(*a) : nullptr, b ? static_cast<HRGN>(*b) : nullptr, mode);
    }
    bool PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y) != FALSE; }
    int GetRgnBox(RECT* rect) const { return ::GetRgnBox(*this, rect); }
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
};
