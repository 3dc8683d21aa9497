#pragma once
// The rotary selection knob: positions on a circle around a round knob, a dot pointing at the
// selected one; turned by dragging, clicking, Space or the wheel. Also the window class
// "SELBUTTON", for dialog templates.

#include "platform/framework/CDC.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CRect.h"
#include "platform/framework/CRgn.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/MessageMap.h"

struct structSelButtonAttrib {
    COLORREF rgbKnob = RGB(0, 0, 0);
    COLORREF rgbMark = RGB(192, 192, 192);
    COLORREF rgbOutline = RGB(128, 128, 128);
    COLORREF rgbFocus = RGB(255, 255, 255);
    COLORREF rgbLabel = RGB(0, 0, 0);
    COLORREF rgbDisabled = RGB(128, 128, 128);
    // Logical units of the knob's 4000 x 4000 mapping.
    UINT nKnobRadius = 850;
    UINT nLabelRadiusX = 1500;
    UINT nLabelRadiusY = 1400;
    UINT nLabelWidth = 450;
    UINT nItemCount = 1;
    BOOL bShowCrosses = 1;
    // Pixels.
    UINT nCrossSize = 3;
    COLORREF rgbCross = RGB(0, 0, 0);
};

struct structSelButtonItem {
    const char* pLabel = nullptr;
    BOOL bEnabled = 0;
    // Where the label was drawn, in client pixels.
    RECT rcHit{};
};

class CSelButton : public CWnd {
public:
    // Sent (or posted) to the parent at each change the user makes: wParam the control id,
    // lParam the new selection.
    static constexpr UINT kSelectionChanged = 1324;
    static constexpr const char* kClassName = "SELBUTTON";

    CSelButton();
    ~CSelButton() override;

    BOOL Create(LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    static BOOL RegisterWndClass(HINSTANCE instance);
    static BOOL UnregisterWndClass(HINSTANCE instance);

    void ChangeAttrib(const structSelButtonAttrib* attrib);
    void GetAttrib(structSelButtonAttrib* attrib) const;
    BOOL SetItemData(structSelButtonItem* items, UINT count, UINT selection);
    BOOL SetSelection(UINT index);
    UINT GetSelection() const { return m_nSelection; }
    BOOL ChangeItemState(UINT index, BOOL enabled);
    BOOL GetItemState(UINT index) const { return m_pItems[index].bEnabled; }
    int FindNextEnabledItem() const;
    void ChangeAngleSelection(UINT degrees);
    void SetFont(CFont* font);
    void SetPostNotification(BOOL post) { m_bPostNotification = post; }
    void SetMoveOnCenter(BOOL move) { m_bMoveOnCenter = move; }
    BOOL GetMoveOnCenter() const { return m_bMoveOnCenter; }
    void EnableMWRespectBounds(BOOL respect) { m_bRespectBounds = respect; }
    void SetShowDisableState(BOOL show) { m_bShowDisableState = show; }
    BOOL GetShowDisableState() const { return m_bShowDisableState; }
    void SetMarkSize(int size) { m_nMarkSize = size; }
    int GetMarkSize() const { return m_nMarkSize; }

    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* previous);
    void OnKillFocus(CWnd* next);

protected:
    void PostNcDestroy() override;

private:
    void SetMapping(CDC* dc);
    CPoint FindItemPos(UINT index) const;
    CPoint FindMarkPos() const;
    CPoint FindCrossPos(UINT index) const;
    double angleOf(UINT index) const;
    BOOL CheckItemState(UINT index) const;
    int CheckItemRect(CPoint point) const;
    void ShowItems(CDC* dc);
    void ShowButton(CDC* dc);
    void ShowMark(CDC* dc);
    void ShowMark();
    void DrawCross(CDC* dc, CPoint center);
    void SendParentNotify(UINT code);
    void refreshGeometry();
    bool onKnob(CPoint point);
    void turnTowards(CPoint point);
    void stepToNextEnabled();
    void select(UINT index);

    structSelButtonAttrib m_attrib;
    structSelButtonItem m_defaultItem{"0", 1, {}};
    structSelButtonItem* m_pItems = &m_defaultItem;
    CRect m_rcClient;
    CRect m_rcKnob{-850, 850, 850, -850};
    CPoint m_ptMark{0, 0};
    CPoint m_ptMarkOld{0, 0};
    BOOL m_bTracking = 0;
    BOOL m_bMoved = 0;
    BOOL m_bFocus = 0;
    CPoint m_ptCenter{0, 0};
    double m_dStep = 6.283185307;
    double m_dAngleOffset = 4.71238898025;
    CFont* m_pFont = nullptr;
    int m_nFontHeight = 0;
    UINT m_nSelection = 0;
    int m_nMarkSize = 120;
    BOOL m_bCreated = 0;
    BOOL m_bPostNotification = 0;
    BOOL m_bMoveOnCenter = 0;
    BOOL m_bRespectBounds = 0;
    BOOL m_bShowDisableState = 1;
    CRgn m_rgnKnob;

    DECLARE_MESSAGE_MAP()
};
