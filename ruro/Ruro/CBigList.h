#pragma once
// A list for a touch screen: an inner list box with tall items, a coloured caption band above it
// and two large arrow buttons at its right that move the selection (repeating while held). To its
// parent it is a list box with the big list's own id; the arrows and the wheel report a selection
// change. Dialog templates place it with the class name "BIGLIST".

#include "ruro/Ruro/CTriangleButton.h"

#include "platform/framework/CFont.h"
#include "platform/framework/CListBox.h"
#include "platform/framework/MessageMap.h"

class CBigList : public CWnd {
public:
    static constexpr UINT kUpButtonId = 50;
    static constexpr UINT kDownButtonId = 51;

    explicit CBigList(int bListOnly = 0, int nCaptionHeight = 20, int nButtonHeight = 0,
        COLORREF crCaption = RGB(0, 0, 255), COLORREF crCaptionText = RGB(255, 255, 255));

    static BOOL RegisterWndClass(HINSTANCE instance);
    static BOOL UnregisterWndClass(HINSTANCE instance);

    BOOL Create(const RECT& rect, CWnd* pParent, UINT nID, DWORD dwStyle = 0);

    void SetCaptionText(LPCTSTR text) { m_strCaption = text; }
    void NoCaption();
    void ChangeCaptionColor(COLORREF colour) { m_crCaption = colour; }
    void ChangeCaptionTextColor(COLORREF colour) { m_crCaptionText = colour; }
    void ChangeBkWindowColor(COLORREF colour) { m_crBack = colour; }
    // 0: one sixth of the width.
    void ChangeButtonSize(int height);
    void EnableRepeatButton(UINT nFirstDelay, UINT nMinDelay, UINT nDelayStep);
    void EnableMouseWheel(BOOL enable) { m_bMouseWheel = enable; }
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);

    int GetCount() const { return m_list.GetCount(); }
    int GetCurSel() const { return m_list.GetCurSel(); }
    int SetCurSel(int index) { return m_list.SetCurSel(index); }
    int AddString(LPCTSTR text) { return m_list.AddString(text); }
    int InsertString(int index, LPCTSTR text) { return m_list.InsertString(index, text); }
    int FindString(int startAfter, LPCTSTR text) const { return m_list.FindString(startAfter, text); }
    int DeleteString(UINT index) { return m_list.DeleteString(index); }
    int SelectString(int startAfter, LPCTSTR text) { return m_list.SelectString(startAfter, text); }
    int GetText(int index, CString& text) const { return m_list.GetText(index, text); }
    DWORD GetItemData(int index) const { return static_cast<DWORD>(m_list.GetItemData(index)); }
    int SetItemData(int index, DWORD data) { return m_list.SetItemData(index, data); }
    void ResetContent() { m_list.ResetContent(); }
    // The directory listing of the list box; the first item is selected after it.
    int Dir(UINT attributes, LPCTSTR spec);

    CListBox* GetListBox() { return &m_list; }
    CTriangleButton* GetButton(UINT id) { return id == kUpButtonId ? &m_btnUp : &m_btnDown; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    BOOL CallOnMouseWheel(UINT flags, short zDelta, CPoint point) { return OnMouseWheel(flags, zDelta, point); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

protected:
    void RecalcWindow();

    int OnCreate(LPCREATESTRUCT create);
    void OnDestroy();
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* oldWnd);
    BOOL OnEraseBkgnd(CDC* dc);
    BOOL OnMouseWheel(UINT flags, short zDelta, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnButtonScroll(UINT id);
    LRESULT OnButtonLUP(WPARAM, LPARAM);

    CListBox m_list;
    DWORD m_dwListStyle = 0;
    int m_nID = 0;
    CTriangleButton m_btnUp;
    CTriangleButton m_btnDown;
    int m_nCaptionHeight;
    COLORREF m_crCaption;
    COLORREF m_crCaptionText;
    CString m_strCaption;
    int m_bListOnly;
    int m_nButtonHeight;
    CFont* m_pFont = nullptr;
    COLORREF m_crBack;
    BOOL m_bCreated = FALSE;
    BOOL m_bMouseWheel = TRUE;

    DECLARE_MESSAGE_MAP()

private:
    struct Layout {
        CRect list;
        CRect up;
        CRect down;
    };
    Layout layoutFor(const CRect& client) const;
    int tallItemHeight(CFont* font);
};
