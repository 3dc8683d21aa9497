#pragma once
// A status bar whose panes are drawn by the library from lists of items; the owner changes an
// item and asks for that item or its whole pane to be drawn again.

#include "ruro/Ruro/CStatusItemList.h"

#include "platform/framework/CFont.h"
#include "platform/framework/CPen.h"
#include "platform/framework/CStatusBar.h"
#include "platform/framework/MessageMap.h"

#include <vector>

class CCustomStatusBar : public CStatusBar {
    DECLARE_DYNCREATE(CCustomStatusBar)

public:
    static constexpr UINT kRefreshItem = 1224;
    static constexpr UINT kDisplayList = 1225;
    // Sent to the parent when a pane is clicked: wParam the pane's id.
    static constexpr UINT kPaneClicked = 1366;

    explicit CCustomStatusBar(int nFontHeight = 20);
    ~CCustomStatusBar() override;

    BOOL SetIndicators(const UINT* ids, int count, CStatusItemList** lists, CFont* pFont);
    void RefreshItem(UINT nPaneID, UINT nItemID);
    void DisplayList(UINT nPaneID);
    CStatusItemList* GetListFromPaneID(UINT nPaneID) const;
    int GetHeight() const { return m_nHeight; }
    int GetDrawCount() const { return m_nDrawCount; }
    // The content rectangle of a list's pane, inside its border.
    CRect contentRect(int listIndex) const;

    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    LRESULT OnRefreshItem(WPARAM wParam, LPARAM lParam);
    LRESULT OnDisplayList(WPARAM wParam, LPARAM lParam);

protected:
    void Draw3DRect(CDC* pDC, CRect& rect, BOOL bSunken);

private:
    void createFont(int height);
    CRect borderRect(int listIndex) const;
    int listIndexOf(UINT nPaneID) const;

    CStatusItemList** m_ppLists = nullptr;
    int m_nLists = 0;
    // The pane index of each list, separators skipped.
    std::vector<int> m_listPanes;
    CPen m_penShadow;
    CPen m_penLight;
    CFont m_font;
    int m_nDrawCount = 1;
    int m_nHeight;

    DECLARE_MESSAGE_MAP()
};
