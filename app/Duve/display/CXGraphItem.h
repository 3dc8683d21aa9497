#pragma once
// An object drawn over the trace graph that the user can see and drag: a marker, a pointer or an
// event tick mark. It holds the graph window's handle and reports to it with message 1561.

#include "platform/gdi/GdiTypes.h"
#include "platform/win/WinTypes.h"

class CDC;
class CWnd;

// Sent to the graph window; wParam one of the kinds below, lParam the item.
inline constexpr UINT kGraphItemMessage = 1561;
enum GraphItemNotice : WPARAM {
    kItemMoved = 1,
    kItemWantsTraceY = 2,
    kItemPointerMoved = 3,
    kItemAtLeftEdge = 4,
    kItemAtRightEdge = 5,
    kItemWantsInvalidate = 6,
    kItemWantsPosition = 7,
    kItemTickHit = 8,
    kItemPlacedByValue = 100,
};

class CXGraphItem {
public:
    CXGraphItem() = default;
    virtual ~CXGraphItem() = default;
    CXGraphItem(const CXGraphItem&) = delete;
    CXGraphItem& operator=(const CXGraphItem&) = delete;

    virtual BOOL HitTest(const POINT* point) = 0;
    virtual void Draw(CDC* dc) = 0;
    virtual void Track(POINT* point) { m_ptPos = *point; }
    virtual void SetPosition(POINT* point) { m_ptPos = *point; }
    virtual void Invalidate(CWnd* wnd, BOOL force);
    virtual void SetDarkScheme(BOOL dark) { m_crColor = dark ? RGB(255, 255, 255) : RGB(0, 0, 0); }
    virtual void SetColor(COLORREF color) { m_crColor = color; }

    int GetId() const { return m_nId; }
    void SetId(int id) { m_nId = id; }
    POINT GetPos() const { return m_ptPos; }
    HWND GetWnd() const { return m_hWnd; }
    void SetWnd(HWND wnd) { m_hWnd = wnd; }
    BOOL IsSelectable() const { return m_bSelectable; }
    void SetSelectable(BOOL selectable) { m_bSelectable = selectable; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL visible) { m_bVisible = visible; }
    COLORREF GetColor() const { return m_crColor; }

protected:
    // 1561 to the graph window when it is one; its answer.
    LRESULT notify(WPARAM kind);

    int m_nId = 0;
    POINT m_ptPos{0, 0};
    HWND m_hWnd = nullptr;
    BOOL m_bSelectable = TRUE;
    BOOL m_bVisible = TRUE;
    COLORREF m_crColor = 0;
};
