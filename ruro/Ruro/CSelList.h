/*
 * Declares the picker as a CWnd that holds its lists and buttons as members, so they live exactly
 * as long as the object. Most public calls take a list number that list() turns into one of the
 * two members. Plain queries go straight to that list, while calls defined in the source file also
 * refresh the buttons and notify the parent.
 */
#pragma once
// Picking items by moving them between a source and a destination big list with four buttons
// between them; every change is reported to the parent. Also the window class "SELLIST".

#include "ruro/Ruro/CBigList.h"

#include "platform/framework/CButton.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CString.h"
#include "platform/framework/MessageMap.h"

class CSelList : public CWnd {
public:
    // Sent to the parent: wParam 1 after a list's selection handling (lParam 0 source, 1
    // destination), wParam 0 after a button moved items (lParam the button's code 0 to 3).
    static constexpr UINT kChanged = 1339;
    static constexpr UINT kSourceId = 100;
    static constexpr UINT kDestId = 101;
    // The four button ids must be consecutive and in this order: the code sent to the parent is
    // the id minus kAddId, giving 0 for add and 3 for all.
    static constexpr UINT kAddId = 106;
    static constexpr UINT kRemoveId = 107;
    static constexpr UINT kClearId = 108;
    static constexpr UINT kAllId = 109;

    CSelList();
    ~CSelList() override;

    // Lets a window be made by class name instead of through Create; such an object is deleted
    // when its window is destroyed.
    static BOOL RegisterWndClass(HINSTANCE instance);
    static BOOL UnregisterWndClass(HINSTANCE instance);
    BOOL Create(const RECT& rect, CWnd* pParent, UINT nID, DWORD dwListStyle, CFont* pFont);

    void ChangeSourceText(LPCTSTR text) { m_listSource.SetCaptionText(text); }
    void ChangeDestText(LPCTSTR text) { m_listDest.SetCaptionText(text); }
    void ChangeButtonAddText(LPCTSTR text) { m_btnAdd.SetWindowText(text); }
    void ChangeButtonRemoveText(LPCTSTR text) { m_btnRemove.SetWindowText(text); }
    void ChangeButtonClearText(LPCTSTR text) { m_btnClear.SetWindowText(text); }
    void ChangeButtonAllText(LPCTSTR text) { m_btnAll.SetWindowText(text); }

    // In every call taking nList, 0 is the source and any other value the destination; no number
    // is rejected.
    int GetCount(int nList) const { return list(nList).GetCount(); }
    int GetCurSel(int nList) const { return list(nList).GetCurSel(); }
    int FindString(int nList, int startAfter, LPCTSTR text) const { return list(nList).FindString(startAfter, text); }
    int SelectString(int nList, int startAfter, LPCTSTR text) { return list(nList).SelectString(startAfter, text); }
    int GetText(int nList, int index, CString& text) const { return list(nList).GetText(index, text); }
    int GetText(int nList, int index, LPTSTR buffer) const;
    int SetCurSel(int nList, int index);
    int AddString(int nList, LPCTSTR text);
    int InsertString(int nList, int index, LPCTSTR text);
    int DeleteString(int nList, UINT index);
    int Dir(UINT attributes, LPCTSTR spec, int nList);
    void ResetContent();

    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    void RefreshFont();
    // Only stores the colour. It shows when the background is next erased, as no repaint is
    // requested here.
    void SetBackgroundColor(COLORREF color) { m_crBack = color; }
    void SwitchMouseWheelTarget();
    // 0 while the source list takes the wheel, 1 for the destination.
    int GetMouseWheelTarget() const { return m_pWheelTarget == &m_listSource ? 0 : 1; }

    int OnCreate(LPCREATESTRUCT create);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSetFocus(CWnd* previous);
    void OnSelChangeSource();
    void OnSelChangeDest();
    void OnMiddleButtons(UINT id);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

protected:
    void PostNcDestroy() override;

private:
    // Rectangles in client coordinates. The button order is add, remove, clear, all, from top to
    // bottom.
    struct Layout {
        CRect source;
        CRect dest;
        CRect buttons[4];
    };
    Layout layoutFor(const CRect& client) const;
    CBigList& list(int nList) { return nList == 0 ? m_listSource : m_listDest; }
    const CBigList& list(int nList) const { return nList == 0 ? m_listSource : m_listDest; }
    void selectionHandled(int nList);
    void notifyParent(WPARAM kind, LPARAM code);
    void moveSelected(CBigList& from, CBigList& to);
    void moveAll(CBigList& from, CBigList& to);
    static void enable(CButton& button, bool enabled) { button.EnableWindow(enabled ? TRUE : FALSE); }

    CBigList m_listSource;
    CBigList m_listDest;
    // Points at one of the two member lists and is never null, so the wheel code uses it without a
    // test.
    CBigList* m_pWheelTarget = &m_listSource;
    CButton m_btnAdd;
    CButton m_btnRemove;
    CButton m_btnClear;
    CButton m_btnAll;
    DWORD m_dwListStyle = 0;
    // Borrowed from the caller and never deleted here.
    CFont* m_pFont = nullptr;
    // Set by Create and read by PostNcDestroy to decide who deletes the object.
    BOOL m_bCreated = FALSE;
    // Has no default here because the constructor reads it from the system's button face colour.
    COLORREF m_crBack;

    DECLARE_MESSAGE_MAP()
};
