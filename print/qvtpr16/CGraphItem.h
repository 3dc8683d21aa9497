#pragma once
// The base of the items drawn over a graph: the window told about hits, and whether the item
// answers hit tests and is drawn at all.

#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinTypes.h"

class CDC;

namespace qvtp {

class CGraphItem {
public:
    virtual ~CGraphItem() = default;
    virtual void HitTest(POINT) { }
    virtual void Draw(CDC& dc) = 0;

    HWND m_hOwner = nullptr;
    int m_active = 1;
    int m_visible = 1;
};

} // namespace qvtp
