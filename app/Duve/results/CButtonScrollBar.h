#pragma once
// A vertical strip of large push-like buttons between two arrow buttons that scroll them by one
// button height: the data view's page selector. A click on button n reaches the strip's parent
// as WM_COMMAND 50010 + n with the strip's handle.

#include "platform/framework/CButton.h"
#include "platform/framework/CFont.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/MessageMap.h"

#include <vector>

class CScrollWnd : public CWnd {
protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnEraseBkgnd(CDC* dc);

    DECLARE_MESSAGE_MAP()
};

struct CButtonItem {
    CButton* m_pButton = nullptr;
    CWnd* m_pWnd = nullptr;
};

class CButtonScrollBar : public CWnd {
public:
    static constexpr UINT kUpId = 50000;
    static constexpr UINT kDownId = 50001;
    static constexpr UINT kPassFocusId = 50002;
    static constexpr UINT kScrollWindowId = 1001;
    static constexpr UINT kFirstItemId = 50010;
    static constexpr UINT kLastItemId = 51000;

    CButtonScrollBar();
    ~CButtonScrollBar() override;
    CButtonScrollBar(const CButtonScrollBar&) = delete;
    CButtonScrollBar& operator=(const CButtonScrollBar&) = delete;

    virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    BOOL AddButton(LPCTSTR text, CWnd* wnd);
    BOOL RemoveButton(int n);
    BOOL RemoveAll();
    void ScrollUp();
    void ScrollDown();
    void UpdateArrows();
    BOOL PreTranslateMessage(MSG* msg) override;

    CButton& GetUpArrow() { return m_up; }
    CButton& GetDownArrow() { return m_down; }
    CScrollWnd& GetScrollWnd() { return m_scroll; }
    int GetScrollPos() const { return m_nScrollPos; }

    int m_nArrowHeight = 30;
    int m_nItemHeight = 45;
    std::vector<CButtonItem> m_items;

protected:
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* old);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

private:
    bool CanScrollDown() const;

    int m_nScrollPos = 0;
    CScrollWnd m_scroll;
    CButton m_up;
    CButton m_down;
    CButton m_passFocus;
    CFont m_arrowFont;
};
