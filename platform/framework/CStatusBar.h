#pragma once
// The status bar: a row of panes along the bottom of a frame, each with an id, a style, a width
// and a text. A pane whose id has an update handler is updated at idle time; one without is
// shown disabled (its text hidden), as MFC does.

#include "platform/framework/CControlBar.h"

#include <vector>

inline constexpr UINT SBPS_NORMAL = 0x0000;
inline constexpr UINT SBPS_NOBORDERS = 0x0100;
inline constexpr UINT SBPS_POPOUT = 0x0200;
inline constexpr UINT SBPS_OWNERDRAW = 0x1000;
inline constexpr UINT SBPS_DISABLED = 0x04000000;
inline constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)

public:
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    // One pane per id; an id's string resource is its first text and sets its width. The first
    // pane, when it is ID_SEPARATOR, stretches and has no border.
    BOOL SetIndicators(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, LPRECT rect) const;
    BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneStyle(int index, UINT style);
    UINT GetPaneStyle(int index) const;

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    void OnUpdateCmdUI(CWnd* target, BOOL disableIfNoHandler) override;

protected:
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        UINT id = 0;
        UINT style = SBPS_NORMAL;
        int width = 0;
        CString text;
    };

    bool validIndex(int index) const { return index >= 0 && index < GetCount(); }
    std::vector<CRect> paneRects() const;
    HFONT font() const;
    int textWidth(const CString& text) const;

    std::vector<Pane> m_panes;
};
