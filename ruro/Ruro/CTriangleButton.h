#pragma once
// An arrow push button in four directions, with an optional auto-repeat while it is held; the big
// list and the grid scroll with it.

#include "platform/framework/CButton.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CRect.h"
#include "platform/framework/MessageMap.h"

class CTriangleButton : public CButton {
public:
    enum Direction { Up = 0, Down = 1, Left = 2, Right = 3 };
    static constexpr UINT_PTR kRepeatTimer = 3000;
    // Sent to the parent when the button is released, after the last command.
    static constexpr UINT kReleased = 1334;

    CTriangleButton();
    ~CTriangleButton() override;

    BOOL Create(int nDirection, CRect& rect, CWnd* parent, UINT id, int nWidth3D = 1);
    void ChangeDirection(int nDirection);
    int GetDirection() const { return m_nDirection; }
    void ChangeWidth3DEffect(int nWidth);
    void ChangeBkColor(COLORREF color) { m_rgbBk = color; }
    void ChangeColorUp(COLORREF color) { m_rgbUp = color; }
    void ChangeColorDown(COLORREF color) { m_rgbDown = color; }
    void FocusDrawState(BOOL draw) { m_bFocusDrawState = draw; }
    void EnableRepeat(UINT nFirstDelay, UINT nMinDelay, UINT nDelayStep);
    void DisableRepeat() { m_bRepeat = FALSE; }
    BOOL IsInRepeatMode() const { return m_bInRepeat; }
    UINT GetCurrentDelay() const { return m_nCurrentDelay; }

    virtual void DrawItem(DRAWITEMSTRUCT* item);

    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnTimer(UINT_PTR id);
    void OnDestroy();

protected:
    void DrawArrow(UINT itemState, HDC hdc, RECT* rect);

private:
    void createEdgePens(int width);
    void sendCommand();
    static COLORREF resolved(COLORREF color);

    int m_nDirection = Up;
    CPen m_penLight;
    CPen m_penDark;
    CPen m_penFocus;
    BOOL m_bFocusDrawState = 1;
    BOOL m_bRepeat = FALSE;
    UINT m_nFirstDelay = 0;
    UINT m_nCurrentDelay = 0;
    UINT m_nMinDelay = 0;
    UINT m_nDelayStep = 0;
    BOOL m_bInRepeat = FALSE;
    COLORREF m_rgbBk = CLR_INVALID;
    COLORREF m_rgbUp = CLR_INVALID;
    COLORREF m_rgbDown = CLR_INVALID;

    DECLARE_MESSAGE_MAP()
};
